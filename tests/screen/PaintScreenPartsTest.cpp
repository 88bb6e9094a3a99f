// The paint screen's small parts on their own: the viewport fade, the press-and-hold button, the sticker
// controller's refusals and records, the paper.
#include <gtest/gtest.h>

#include <memory>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "paint/StickerSelection.h"
#include "paint/undo/PaintUndoManager.h"
#include "screen/ClipToViewport.h"
#include "screen/PaintSetUp.h"
#include "screen/PressAndHold.h"
#include "screen/StickersController.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;

// Creates an object of the given size at a position relative to its parent. A null parent puts it
// at the top level of the scene.
GameObject* Box(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->SetAnchoredPosition(at);
  g->rectTransform()->sizeDelta = size;
  return g;
}

// Children wholly inside the viewport show and take taps; the others fade with the part they show and take none.
TEST(ClipToViewport, ShowsWholeChildrenAndFadesTheRest) {
  testing_support::HeadlessEngine h;
  engine::Scene& scene = h.eng.activeScene();
  GameObject* view = Box(scene, "View", nullptr, {500, 300}, {200, 100});
  GameObject* content = Box(scene, "Content", view->transform(), {0, 0}, {600, 100});
  // In the viewport's own coordinates it spans -100 to 100. "Inside" covers -100 to 0, so touching
  // the edge still counts as whole. "Half" covers 50 to 150 and shows a share of 0.5, and the
  // expected alpha is 0.5 cubed = 0.125. "Outside" starts at 250 and shows nothing.
  const struct {
    const char* name;
    float x;
    float alpha;
    bool whole;
  } cases[] = {{"Inside", -50, 1, true}, {"Half", 100, 0.125f, false}, {"Outside", 300, 0, false}};
  for (const auto& c : cases) Box(scene, c.name, content->transform(), {c.x, 0}, {100, 100});
  view->AddComponent<ClipToViewport>()->content = content->rectTransform();
  // One frame is enough for the component to set every child's fade.
  h.eng.Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test adds no CanvasGroup itself, so finding one shows that ClipToViewport supplies it.
    auto* group = content->transform()->Find(c.name)->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_NEAR(group->alpha, c.alpha, 1e-4f);
    EXPECT_EQ(group->interactable, c.whole);
    EXPECT_EQ(group->blocksRaycasts, c.whole);
  }
}

// A press runs onPress once; the release, or the button going away while held, runs onRelease once.
TEST(PressAndHold, PressAndReleaseOrDisableEachRunOnce) {
  testing_support::HeadlessEngine h;
  GameObject* g = Box(h.eng.activeScene(), "Hold", nullptr, {640, 360}, {100, 100});
  // Gives the button a graphic for the pointer to hit.
  g->AddComponent<engine::UIImage>();
  auto* hold = g->AddComponent<PressAndHold>();
  int pressed = 0, released = 0;
  hold->onPress.AddListener([&] { ++pressed; });
  hold->onRelease.AddListener([&] { ++released; });
  h.eng.Frame();
  h.eng.input.QueuePointerDown({640, 360});
  h.eng.Frame();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 0);
  h.eng.input.QueuePointerMove({900, 100});  // the release counts wherever it happens
  h.eng.input.QueuePointerUp({900, 100});
  h.eng.Frame();
  EXPECT_EQ(released, 1);

  h.eng.input.QueuePointerDown({640, 360});
  h.eng.Frame();
  // No frame runs between this and the checks, so onRelease has to fire within the SetActive call
  // itself.
  g->SetActive(false);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(released, 2);
  // The real release arrives after the button has gone and must not run onRelease a second time.
  h.eng.input.QueuePointerUp({640, 360});
  h.eng.Frame();
  EXPECT_EQ(released, 2);
}

// The controller with a holder under a canvas object that carries the undo history.
struct StickerScene {
  testing_support::HeadlessEngine h{1.0 / 60};
  GameObject* panel = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  StickersController* controller = nullptr;

  StickerScene() {
    // The selection is static and outlives a scene. Without clearing it, a test could start with a
    // pointer to a sticker from an earlier test.
    Tinctor::StickerSelection::currentSticker = nullptr;
    engine::Scene& scene = h.eng.activeScene();
    panel = Box(scene, "PaintPanel", nullptr, {640, 360}, {400, 400});
    undo = panel->AddComponent<Tinctor::PaintUndoManager>();
    GameObject* holder = Box(scene, "StickersHolder", panel->transform(), {0, 0}, {400, 400});
    controller = holder->AddComponent<StickersController>();
    // The template is a function that builds each sticker: an image with a child named "Frame"
    // that starts hidden. The frame is the first child, and the tests rely on that.
    controller->stickerPrefab = [](engine::Scene& s, engine::Transform* parent) {
      GameObject* sticker = s.CreateObject("Sticker", parent);
      sticker->AddComponent<engine::UIImage>();
      s.CreateObject("Frame", sticker->transform())->SetActive(false);
      return sticker;
    };
    // The first frame starts the components, so the tests meet a controller that is ready to use.
    h.eng.Frame();
  }
};

TEST(StickersController, WithoutASelectionTransformsAndDeletionRecordNothing) {
  StickerScene s;
  s.controller->ScaleUp();
  s.controller->ScaleDown();
  s.controller->RotateLeft();
  s.controller->RotateRight();
  s.controller->DeleteSelectedSticker();
  // Done is called without a selection too, and like the others it must leave the history empty.
  s.controller->Done();
  s.h.eng.Frame();
  EXPECT_EQ(s.undo->StepCount(), 0u);
}

// Placed at the holder's origin at scale 1 and selected; a deletion hides it, deselects and records it.
TEST(StickersController, PlacesSelectsAndDeletesWithOneStepEach) {
  StickerScene s;
  auto sprite = engine::Sprite::Create(testing_support::SolidTexture(4, 4, {1, 2, 3, 255}));
  s.controller->InstantiateSticker(sprite);
  GameObject* holder = s.controller->gameObject();
  ASSERT_EQ(holder->children().size(), 1u);
  GameObject* sticker = holder->children()[0].get();
  EXPECT_EQ(sticker->transform()->localPosition, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(sticker->transform()->localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(sticker->GetComponent<engine::UIImage>()->sprite, sprite);
  EXPECT_EQ(StickersController::currentSticker, sticker);
  // The template created the frame hidden, so a visible one shows that placing the sticker also
  // selected it.
  EXPECT_TRUE(sticker->children()[0]->activeSelf());
  EXPECT_EQ(s.undo->StepCount(), 1u);

  s.controller->DeleteSelectedSticker();
  EXPECT_FALSE(sticker->activeSelf());
  // Deleting only hides the sticker. The object stays under the holder, so code that walks the
  // holder's children still meets it.
  EXPECT_EQ(sticker->parent(), holder);
  EXPECT_EQ(StickersController::currentSticker, nullptr);
  EXPECT_EQ(s.undo->StepCount(), 2u);

  // Without a template the call must log an error and add nothing. The count of one below is the
  // hidden sticker from before.
  s.controller->stickerPrefab = nullptr;
  engine::LogCapture log;
  s.controller->InstantiateSticker(sprite);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "StickersController: no sticker template, nothing is placed"));
  EXPECT_EQ(holder->children().size(), 1u);
}

TEST(PaintSetUp, GeneratedTextureIsOneColourAndPointFiltered) {
  // The paper colour is converted for the call and compared in its byte form below, so it has to
  // survive the conversion both ways unchanged.
  auto tex = PaintSetUp::GenerateColoredTex(8, 4, engine::ToColor(PaintSetUp::kPaperColor));
  ASSERT_EQ(tex->width(), 8);
  ASSERT_EQ(tex->height(), 4);
  EXPECT_FALSE(tex->mipmap());
  EXPECT_EQ(tex->filterMode, engine::FilterMode::Point);
  for (const engine::Color32& c : tex->GetPixels32()) EXPECT_EQ(c, PaintSetUp::kPaperColor);
}

}  // namespace
