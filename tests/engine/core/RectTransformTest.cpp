#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SceneDump.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Bounds of the world corners: x, y, width, height.
Rect WorldBounds(GameObject* g) {
  auto c = g->rectTransform()->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRectNear(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-2) << what;
  EXPECT_NEAR(got.y, want.y, 1e-2) << what;
  EXPECT_NEAR(got.width, want.width, 1e-2) << what;
  EXPECT_NEAR(got.height, want.height, 1e-2) << what;
}

// A camera on the reference area's centre, a root canvas stretched over the visible area and a few children:
// one pinned to the top-left corner, one to the middle of the right edge, a bar along the bottom, and one
// without anchors.
struct AnchorScene {
  testing_support::TempDir dir;
  Engine eng;
  AnchorScene(int width, int height)
      : eng(EngineOptions{.headless = true, .width = width, .height = height, .dataDir = dir.str()}) {
    eng.sceneManager.Register("S", [](Scene& scene) {
      GameObject* cam = scene.CreateObject("Main Camera", nullptr, false);
      cam->transform()->localPosition = {640, 360, -10};
      cam->AddComponent<Camera>();
      GameObject* canvas = scene.CreateObject("Canvas");
      canvas->rectTransform()->Stretch();
      GameObject* topLeft = canvas->CreateChild("TopLeft");
      topLeft->rectTransform()->SetAnchors({0, 1}, {0, 1});
      topLeft->rectTransform()->pivot = {0, 1};
      topLeft->rectTransform()->SetAnchoredPosition({20, -20});
      topLeft->rectTransform()->sizeDelta = {100, 80};
      GameObject* right = canvas->CreateChild("Right");
      right->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
      right->rectTransform()->pivot = {1, 0.5f};
      right->rectTransform()->SetAnchoredPosition({-20, 0});
      right->rectTransform()->sizeDelta = {120, 90};
      GameObject* bar = canvas->CreateChild("Bar");
      bar->rectTransform()->SetAnchors({0, 0}, {1, 0});
      bar->rectTransform()->SetOffsetMin({10, 10});
      bar->rectTransform()->SetOffsetMax({-10, 60});
      GameObject* legacy = canvas->CreateChild("Legacy");
      legacy->rectTransform()->SetAnchoredPosition({100, 50});
      legacy->rectTransform()->sizeDelta = {40, 40};
    });
    EXPECT_TRUE(eng.LoadSceneNow("S"));
  }
  GameObject* Find(const char* path) { return eng.Find(path); }
};

}  // namespace

TEST(RectTransform, AnchoredObjectsFollowTheEdgesOfEveryLandscapeScreen) {
  struct Case {
    int width, height;
    float left, visibleWidth;  // the world area the camera shows: x from left, y 0..720
  };
  const Case cases[] = {
      {1280, 720, 0, 1280},    // the reference window
      {1024, 768, 160, 960},   // 4:3
      {2400, 1080, -160, 1600},  // 20:9
      {2520, 1080, -200, 1680},  // 21:9
      {720, 1280, 160, 960},   // portrait: the 4:3 area, letterboxed
      {3000, 1000, -200, 1680},  // wider than 21:9: the 21:9 area, with bars at the sides
  };
  for (const Case& c : cases) {
    AnchorScene s(c.width, c.height);
    const std::string at = std::to_string(c.width) + " x " + std::to_string(c.height);
    const float right = c.left + c.visibleWidth;
    ExpectRectNear(WorldBounds(s.Find("Canvas")), {c.left, 0, c.visibleWidth, 720}, "Canvas at " + at);
    ExpectRectNear(WorldBounds(s.Find("Canvas/TopLeft")), {c.left + 20, 620, 100, 80}, "TopLeft at " + at);
    ExpectRectNear(WorldBounds(s.Find("Canvas/Right")), {right - 140, 315, 120, 90}, "Right at " + at);
    ExpectRectNear(WorldBounds(s.Find("Canvas/Bar")), {c.left + 10, 10, c.visibleWidth - 20, 50}, "Bar at " + at);
    // Without anchors: by its position from the canvas's centre, which stays on the camera.
    ExpectRectNear(WorldBounds(s.Find("Canvas/Legacy")), {720, 390, 40, 40}, "Legacy at " + at);
  }
}

TEST(RectTransform, TheUiScalesWithTheScreensHeightAndFillsItEdgeToEdge) {
  AnchorScene s(2400, 1080);
  // 1.5 screen pixels per reference pixel; the bar's ends stay 10 reference pixels from the screen's sides.
  ExpectRectNear(ScreenRectOf(s.eng, *s.Find("Canvas")), {0, 0, 2400, 1080}, "Canvas");
  ExpectRectNear(ScreenRectOf(s.eng, *s.Find("Canvas/Bar")), {15, 15, 2370, 75}, "Bar");
  ExpectRectNear(ScreenRectOf(s.eng, *s.Find("Canvas/TopLeft")), {30, 930, 150, 120}, "TopLeft");
}

TEST(RectTransform, WorldPositionsRoundTripThroughAnchors) {
  AnchorScene s(1024, 768);
  Transform* right = s.Find("Canvas/Right")->transform();
  right->SetPosition({500, 200, 0});
  EXPECT_NEAR(right->position().x, 500, 1e-3);
  EXPECT_NEAR(right->position().y, 200, 1e-3);
  // Moving under another parent keeps the world position when asked to.
  right->SetParent(s.Find("Canvas/TopLeft")->transform(), true);
  EXPECT_NEAR(right->position().x, 500, 1e-3);
  EXPECT_NEAR(right->position().y, 200, 1e-3);
}

TEST(RectTransform, ChildrenStretchWithAParentWhoseSizeChanges) {
  AnchorScene s(1280, 720);
  GameObject* panel = s.Find("Canvas/Legacy");
  GameObject* fill = panel->CreateChild("Fill");
  fill->rectTransform()->Stretch({2, 2}, {-2, -2});
  ExpectRectNear(WorldBounds(fill), {722, 392, 36, 36}, "Fill");
  panel->rectTransform()->sizeDelta = {100, 40};
  ExpectRectNear(WorldBounds(fill), {692, 392, 96, 36}, "Fill after the panel grew");
  // A child without anchors stays where it was placed relative to its parent's pivot, whatever the pivot.
  panel->rectTransform()->pivot = {0, 0};
  GameObject* dot = panel->CreateChild("Dot");
  dot->rectTransform()->sizeDelta = {10, 10};
  dot->rectTransform()->SetAnchoredPosition({5, 5});
  Vector3 panelOrigin = panel->transform()->position();
  ExpectRectNear(WorldBounds(dot), {panelOrigin.x, panelOrigin.y, 10, 10}, "Dot");
}
