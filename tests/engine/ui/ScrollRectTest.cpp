#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A 300 x 200 viewport at the origin over a 1200 x 200 strip whose left edge starts at the viewport's left edge.
struct ScrollFixture : ::testing::Test {
  static constexpr float kStartX = 450;
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  GameObject* view = eng.activeScene().CreateObject("Scroll");
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  RectTransform* content = view->CreateChild("Content")->rectTransform();
  std::vector<Vector2> changes;

  void SetUp() override {
    view->rectTransform()->sizeDelta = {300, 200};
    content->sizeDelta = {1200, 200};
    content->SetAnchoredPosition({kStartX, 0});
    scroll->content = content;
    scroll->vertical = false;
    scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
    eng.Frame();
    changes.clear();
  }
  float X() const { return content->anchoredPosition().x; }
  PointerEventData At(float x, float y = 0) {
    PointerEventData e;
    e.position = {x, y};
    e.dragging = true;
    return e;
  }
  // Drags by dx per frame for the given frames, one OnDrag and one engine frame each.
  void Drag(float dx, int frames, float dy = 0) {
    scroll->OnPointerDown(At(0));
    scroll->OnBeginDrag(At(0));
    for (int i = 1; i <= frames; ++i) {
      scroll->OnDrag(At(dx * i, dy * i));
      eng.Frame();
    }
  }
};

}  // namespace

TEST_F(ScrollFixture, DragMovesTheContentWithThePointer) {
  Drag(-10, 5, 7);
  EXPECT_FLOAT_EQ(X(), kStartX - 50);
  EXPECT_EQ(content->anchoredPosition().y, 0);  // vertical scrolling is off
  EXPECT_TRUE(scroll->dragging());
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().x, 50.0f / 900, 1e-5);
}

TEST_F(ScrollFixture, ReleasedContentCoastsWithDecayingVelocity) {
  Drag(-10, 20);
  scroll->OnEndDrag(At(-200));
  float v0 = scroll->velocity.x;
  EXPECT_LT(v0, -300);  // about 600 units per second after a third of a second of dragging
  float expectedDecay = std::pow(scroll->decelerationRate, 1.0f / 60);
  float last = v0, lastX = X();
  int frames = 0;
  while (scroll->velocity.x != 0 && frames < 1000) {
    eng.Frame();
    ++frames;
    if (scroll->velocity.x == 0) break;
    EXPECT_NEAR(scroll->velocity.x, last * expectedDecay, 1e-3);
    EXPECT_LT(X(), lastX);
    last = scroll->velocity.x;
    lastX = X();
  }
  EXPECT_EQ(scroll->velocity.x, 0);
  EXPECT_GT(frames, 60);
  float travelled = kStartX - 200 - X();
  // The coast covers about v0 / ln(1 / decelerationRate).
  EXPECT_NEAR(travelled, -v0 / std::log(1 / scroll->decelerationRate), 0.05f * -v0);
}

TEST_F(ScrollFixture, TouchCatchesCoastingContent) {
  scroll->velocity = {-500, 0};
  eng.Frame();
  EXPECT_LT(X(), kStartX);
  scroll->OnPointerDown(At(0));
  EXPECT_EQ(scroll->velocity, Vector2{});
}

TEST_F(ScrollFixture, ContentPulledPastAnEndStretchesAndSpringsBack) {
  Drag(10, 10);  // 100 to the right, past the left end
  float moved = X() - kStartX;
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 60);  // resisted
  scroll->OnEndDrag(At(100));
  for (int i = 0; i < 60; ++i) eng.Frame();
  EXPECT_NEAR(X(), kStartX, 0.5f);
  EXPECT_EQ(scroll->velocity.x, 0);

  // The far end springs back as well.
  scroll->SetHorizontalNormalizedPosition(1);
  float end = X();
  EXPECT_FLOAT_EQ(end, kStartX - 900);
  Drag(-10, 10);
  EXPECT_LT(X(), end);
  scroll->OnEndDrag(At(-100));
  for (int i = 0; i < 60; ++i) eng.Frame();
  EXPECT_NEAR(X(), end, 0.5f);
}

TEST_F(ScrollFixture, ClampedContentStopsAtTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(10, 10);
  EXPECT_FLOAT_EQ(X(), kStartX);
  scroll->OnEndDrag(At(100));
  scroll->velocity = {-100000, 0};
  for (int i = 0; i < 30; ++i) eng.Frame();
  EXPECT_FLOAT_EQ(X(), kStartX - 900);
}

TEST_F(ScrollFixture, NormalizedPositionAndValueChangedHandlers) {
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(X(), kStartX - 450);
  eng.Frame();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].x, 0.5f);
  eng.Frame();
  EXPECT_EQ(changes.size(), 1u);  // nothing moved

  // A move made by other code is reported too.
  content->SetAnchoredPosition({kStartX - 90, 0});
  eng.Frame();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[1].x, 0.1f, 1e-5);
}

TEST_F(ScrollFixture, ContentSmallerThanTheViewSettlesWhereItsPivotSays) {
  struct Case {
    float pivotX;
    float restX;
  };
  for (Case c : {Case{0.5f, 0}, Case{0, -150}, Case{1, 150}}) {
    SCOPED_TRACE(c.pivotX);
    content->sizeDelta = {100, 200};
    content->pivot = {c.pivotX, 0.5f};
    content->SetAnchoredPosition({20, 0});
    for (int i = 0; i < 60; ++i) eng.Frame();
    EXPECT_NEAR(X(), c.restX, 0.5f);
  }
}

TEST_F(ScrollFixture, PointerDragThatStartsOnAButtonScrollsInsteadOfClicking) {
  // Without a camera one screen pixel is one world unit over the 1280 x 720 reference area.
  view->transform()->localPosition = {640, 360, 0};
  view->AddComponent<UIImage>();
  GameObject* cell = content->gameObject()->CreateChild("Cell");
  cell->rectTransform()->sizeDelta = {300, 200};
  cell->transform()->localPosition = {-450, 0, 0};  // over the viewport
  cell->AddComponent<UIImage>();
  int clicks = 0;
  cell->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  eng.Frame();

  eng.input.QueuePointerDown({640, 360});
  eng.Frame();
  for (int i = 1; i <= 10; ++i) {
    eng.input.QueuePointerMove({640.0f - 12 * i, 360});
    eng.Frame();
  }
  eng.input.QueuePointerUp({520, 360});
  eng.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(X(), kStartX - 100);
  EXPECT_LT(scroll->velocity.x, -100);  // it coasts on
  EXPECT_FALSE(scroll->dragging());
}
