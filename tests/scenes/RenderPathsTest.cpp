// The renderer's fast paths (rectangle fills, copies, coloured text, stretches kept scaled, redrawing only what
// changed) against the plain path that draws every quad as triangles and every text as tinted white glyphs: the
// same scene driven by the same input must look the same pixel for pixel after every frame that is compared.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "support/PixelGrid.h"
#include "support/TempDir.h"

namespace {

using engine::Vector2;

struct Run {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  engine::SdlPlatform* sdl = nullptr;

  Run(const std::string& scene, int width, int height, bool reference) {
    engine::EngineOptions options{.scene = scene, .headless = true, .width = width, .height = height,
                                  .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()};
    auto platform = engine::SdlPlatform::Create(options);
    sdl = platform.get();
    eng = std::make_unique<engine::Engine>(options, std::move(platform));
    if (!sdl) return;
    sdl->renderer().SetReferenceDrawing(reference);
    scenes::RegisterScenes(*eng);
    eng->LoadSceneNow(scene);
  }

  std::vector<std::uint8_t> Pixels() {
    engine::ScreenSize size = sdl->GetScreenSize(*eng);
    auto image = sdl->renderer().ReadPixels({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
    return image ? image->rgba : std::vector<std::uint8_t>{};
  }
};

// One thing done to both runs before a frame: pointer events through the engine's input queue, or a
// button press by path.
using Action = std::function<void(engine::Engine&)>;

Vector2 ScreenOf(engine::Engine& eng, const std::string& path, Vector2 offset = {}) {
  engine::Vector3 centre = eng.Find(path)->transform()->position();
  return engine::Camera::MainView(eng).WorldToScreenPoint({centre.x + offset.x, centre.y + offset.y, 0}).xy();
}

Action Down(std::string path, Vector2 offset) {
  return [=](engine::Engine& e) { e.input.QueuePointerDown(ScreenOf(e, path, offset)); };
}
Action Move(std::string path, Vector2 offset) {
  return [=](engine::Engine& e) { e.input.QueuePointerMove(ScreenOf(e, path, offset)); };
}
Action Up(std::string path, Vector2 offset) {
  return [=](engine::Engine& e) { e.input.QueuePointerUp(ScreenOf(e, path, offset)); };
}
Action Press(std::string path) {
  return [=](engine::Engine& e) { e.platform().PressButton(e, *e.Find(path)); };
}
Action Nothing() {
  return [](engine::Engine&) {};
}

// A stroke of several frames from one point to another, offsets in world units from the object's centre.
void AddStroke(std::vector<Action>& actions, const std::string& path, Vector2 from, Vector2 to, int frames) {
  actions.push_back(Down(path, from));
  for (int i = 1; i <= frames; ++i) actions.push_back(Move(path, Vector2::Lerp(from, to, static_cast<float>(i) / frames)));
  actions.push_back(Up(path, to));
}

struct Session {
  const char* scene;
  int width, height;
};

void ExpectSamePixelsThroughout(const Session& s, const std::vector<Action>& actions) {
  Run fast(s.scene, s.width, s.height, false);
  Run reference(s.scene, s.width, s.height, true);
  ASSERT_TRUE(fast.sdl && reference.sdl) << "no headless renderer";
  long drawnBefore = fast.sdl->renderer().drawnFrames();
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i](*fast.eng);
    actions[i](*reference.eng);
    fast.eng->Frame();
    reference.eng->Frame();
    std::string difference = testing_support::FirstDifference(fast.Pixels(), reference.Pixels(), s.width);
    ASSERT_EQ(difference, "") << s.scene << " at " << s.width << " x " << s.height << ", frame " << i;
  }
  // The fast run drew only some frames; the ones it skipped still matched.
  EXPECT_LT(fast.sdl->renderer().drawnFrames() - drawnBefore, static_cast<long>(actions.size()));
}

std::vector<Action> DemoActions() {
  std::vector<Action> a;
  const std::string canvas = "Canvas/PaintPanel";
  const std::string buttons = "Canvas/DemoButtons/";
  a.push_back(Nothing());
  a.push_back(Nothing());
  AddStroke(a, canvas, {-180, -150}, {170, 120}, 12);
  for (const char* op : {"SetUpVectorBrushType", "DrawLine3", "SetUppFlooodFillBrush"}) {
    a.push_back(Press(buttons + op));
    a.push_back(Nothing());
    AddStroke(a, canvas, {-100, 60}, {90, -40}, 6);
  }
  a.push_back(Press(buttons + "DoUndo"));
  a.push_back(Nothing());
  a.push_back(Press(buttons + "RotateTexture"));
  a.push_back(Nothing());
  a.push_back(Press(buttons + "ToogleLockMask"));
  for (int i = 0; i < 3; ++i) a.push_back(Nothing());
  // A press held on a button shows its pressed tint, then lets go outside.
  a.push_back(Down(buttons + "DoRedo", {}));
  a.push_back(Nothing());
  a.push_back(Up(buttons + "DoRedo", {0, 200}));
  a.push_back(Nothing());
  return a;
}

// The paint screen holds class-wide state, so its two runs go one after the other: the fast run's frames are
// kept and the reference run is compared with them.
void ExpectSamePixelsOneRunAfterTheOther(const Session& s, const std::vector<Action>& actions) {
  std::vector<std::vector<std::uint8_t>> frames;
  {
    gameplay_test::ResetClassState("Mandala");
    Run fast(s.scene, s.width, s.height, false);
    ASSERT_TRUE(fast.sdl) << "no headless renderer";
    for (const Action& act : actions) {
      act(*fast.eng);
      fast.eng->Frame();
      frames.push_back(fast.Pixels());
    }
  }
  gameplay_test::ResetClassState("Mandala");
  Run reference(s.scene, s.width, s.height, true);
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i](*reference.eng);
    reference.eng->Frame();
    std::string difference = testing_support::FirstDifference(frames[i], reference.Pixels(), s.width);
    ASSERT_EQ(difference, "") << s.scene << " at " << s.width << " x " << s.height << ", frame " << i;
  }
}

// The screen position of canvas pixel (x, y) of the paint screen.
Vector2 CanvasPixel(engine::Engine& e, float x, float y) {
  engine::GameObject* panel = e.Find("Canvas/Paint/PaintPanel");
  const engine::Rect r = panel->rectTransform()->rect();
  const engine::Vector3 local{r.x + x / 1024 * r.width, r.y + y / 1024 * r.height, 0};
  return engine::Camera::MainView(e).WorldToScreenPoint(panel->transform()->TransformPoint(local)).xy();
}

// Brush strokes and fills under the line drawing: the canvas and the line drawing are drawn scaled.
std::vector<Action> GameplayActions() {
  using gameplay_test::kTools;
  std::vector<Action> a;
  for (int i = 0; i < 10; ++i) a.push_back(Nothing());
  a.push_back(Press(kTools + "Brush"));
  a.push_back(Nothing());
  const auto stroke = [&a](Vector2 from, Vector2 to, int frames) {
    a.push_back([=](engine::Engine& e) { e.input.QueuePointerDown(CanvasPixel(e, from.x, from.y)); });
    for (int i = 1; i <= frames; ++i) {
      const Vector2 at = Vector2::Lerp(from, to, static_cast<float>(i) / frames);
      a.push_back([=](engine::Engine& e) { e.input.QueuePointerMove(CanvasPixel(e, at.x, at.y)); });
    }
    a.push_back([=](engine::Engine& e) { e.input.QueuePointerUp(CanvasPixel(e, to.x, to.y)); });
  };
  stroke({100, 150}, {900, 700}, 12);
  stroke({800, 100}, {200, 900}, 8);
  a.push_back(Press(kTools + "Fill"));
  a.push_back(Nothing());
  for (Vector2 at : {Vector2{512, 512}, Vector2{60, 980}}) {
    a.push_back([=](engine::Engine& e) { e.input.QueuePointerDown(CanvasPixel(e, at.x, at.y)); });
    a.push_back([=](engine::Engine& e) { e.input.QueuePointerUp(CanvasPixel(e, at.x, at.y)); });
    a.push_back(Nothing());
  }
  a.push_back(Press(gameplay_test::kUi + "Undo"));
  for (int i = 0; i < 4; ++i) a.push_back(Nothing());
  return a;
}

// Enough stickers for the renderer to draw them from its records, moved, grown, turned, deleted and brought back,
// with paint going on under them.
std::vector<Action> StickerActions() {
  using gameplay_test::kStickerButtons;
  using gameplay_test::kStickerTools;
  using gameplay_test::kTools;
  std::vector<Action> a;
  const auto at = [&a](void (engine::Input::*queue)(Vector2, int), Vector2 canvas) {
    a.push_back([=](engine::Engine& e) { (e.input.*queue)(CanvasPixel(e, canvas.x, canvas.y), -1); });
  };
  const auto drag = [&](Vector2 from, Vector2 to, int frames) {
    at(&engine::Input::QueuePointerDown, from);
    for (int i = 1; i <= frames; ++i) at(&engine::Input::QueuePointerMove, Vector2::Lerp(from, to, float(i) / frames));
    at(&engine::Input::QueuePointerUp, to);
  };
  const auto hold = [&a](const std::string& tool, int frames) {
    a.push_back(Down(kStickerTools + tool, {}));
    for (int i = 0; i < frames; ++i) a.push_back(Nothing());
    a.push_back(Up(kStickerTools + tool, {}));
  };
  for (int i = 0; i < 5; ++i) a.push_back(Nothing());
  a.push_back(Press(kTools + "Stickers"));
  for (int i = 0; i < 20; ++i) a.push_back(Nothing());
  for (int i = 0; i < 20; ++i) {
    a.push_back(Press(kStickerButtons + "Sticker" + std::to_string(i % 10)));
    a.push_back(Nothing());
    // Every other one goes elsewhere on the page; the rest stay piled in the middle.
    if (i % 2 == 0) drag({512, 512}, {120.0f + 40 * i, 200.0f + 25 * i}, 3);
  }
  hold("ScaleUp", 6);
  hold("RotateLeft", 6);
  drag({512, 512}, {600, 420}, 4);
  a.push_back(Press(kStickerTools + "DeleteSticker"));
  a.push_back(Nothing());
  a.push_back(Press(kStickerTools + "Done"));
  a.push_back(Press(kTools + "Brush"));
  a.push_back(Nothing());
  drag({300, 480}, {760, 560}, 8);
  a.push_back(Press(kTools + "Fill"));
  a.push_back(Nothing());
  at(&engine::Input::QueuePointerDown, {500, 300});
  at(&engine::Input::QueuePointerUp, {500, 300});
  a.push_back(Press(gameplay_test::kUi + "Undo"));
  a.push_back(Nothing());
  a.push_back(Press(gameplay_test::kUi + "Undo"));
  for (int i = 0; i < 4; ++i) a.push_back(Nothing());
  return a;
}

std::vector<Action> SandboxActions() {
  std::vector<Action> a;
  a.push_back(Nothing());
  a.push_back(Nothing());
  AddStroke(a, "Canvas/QuadArea/Quad", {-150, -120}, {140, 130}, 8);
  a.push_back(Down("Canvas/Button", {}));
  a.push_back(Nothing());
  a.push_back(Up("Canvas/Button", {}));
  a.push_back(Nothing());
  // Turning the image with the slider: rotated geometry over the column.
  AddStroke(a, "Canvas/Slider", {0, 0}, {-150, 0}, 6);
  a.push_back(Nothing());
  return a;
}

}  // namespace

TEST(RenderPaths, DemoLooksTheSameDrawnTheFastWay) {
  for (Session s : {Session{"Demo", 1280, 720}, Session{"Demo", 1024, 768}, Session{"Demo", 2400, 1080}})
    ExpectSamePixelsThroughout(s, DemoActions());
}

TEST(RenderPaths, SandboxLooksTheSameDrawnTheFastWay) {
  for (Session s : {Session{"Sandbox", 1280, 720}, Session{"Sandbox", 1024, 768}, Session{"Sandbox", 2400, 1080}})
    ExpectSamePixelsThroughout(s, SandboxActions());
}

TEST(RenderPaths, PaintScreenLooksTheSameDrawnTheFastWay) {
  for (Session s : {Session{"Gameplay", 1280, 720}, Session{"Gameplay", 1024, 768}})
    ExpectSamePixelsOneRunAfterTheOther(s, GameplayActions());
}

TEST(RenderPaths, StickersLookTheSameDrawnTheFastWay) {
  for (Session s : {Session{"Gameplay", 1280, 720}, Session{"Gameplay", 1024, 768}})
    ExpectSamePixelsOneRunAfterTheOther(s, StickerActions());
}
