// The paint screen's menus, stickers and canvas gestures at their edges, on the real "Gameplay" scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "screen/StickerClicked.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screen/Sticker.h"

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using gameplay_test::GameplayRun;
using gameplay_test::Tap;
using gameplay_test::kBrushes;
using gameplay_test::kPalettes;
using gameplay_test::kPaper;
using gameplay_test::kShades;
using gameplay_test::kStickerButtons;
using gameplay_test::kTools;

std::string Xy(Vector2 p) { return GameplayRun::Xy(p); }
bool Marked(GameplayRun& run, const std::string& button) {
  return run.Find(button)->transform()->GetChild(0)->gameObject()->activeSelf();
}

TEST(GameplayMenus, PaletteSwitchWithALockedCurrentShadeTakesShadeZeroAndMarksIt) {
  GameplayRun run("gameplay-palette-lock");
  ASSERT_TRUE(run.Ready());
  GlobalVariables::shadesLockIndices[2][3] = 1;
  run.Run(Tap(kShades + "Shade3"), "shade3");
  ASSERT_EQ(run.setUp->currentShade, run.Find(kShades + "Shade3"));

  run.Run(Tap(kPalettes + "Palette1"), "palette1-shade3-free");
  EXPECT_EQ(run.setUp->currentShade, run.Find(kShades + "Shade3"));
  EXPECT_EQ(run.paint->paintColor, engine::ToColor32(run.menus->palettes[1].color[3]));

  run.Run(Tap(kPalettes + "Palette2"), "palette2-shade3-locked");
  EXPECT_TRUE(run.Find(kShades + "Shade3/Lock")->activeSelf());
  EXPECT_EQ(run.setUp->currentShade, run.Find(kShades + "Shade0"));
  EXPECT_TRUE(Marked(run, kShades + "Shade0"));
  EXPECT_FALSE(Marked(run, kShades + "Shade3"));
  EXPECT_EQ(run.paint->paintColor, engine::ToColor32(run.menus->palettes[2].color[0]));
  EXPECT_EQ(GlobalVariables::colorToUnlock, 2);
  EXPECT_TRUE(Marked(run, kPalettes + "Palette2"));
  EXPECT_FALSE(Marked(run, kPalettes + "Palette0"));
}

// Families 0 to 5 stamp, 6 to 9 paint as custom brushes; the slider's value is truncated to the size step, and
// a larger step takes a sprite nearer the start (the largest) of the family.
TEST(GameplayMenus, BrushFamilyChoosesTheDrawModeAndTheSliderTheSizeStep) {
  GameplayRun run("gameplay-brushes");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily5"), "family5");
  EXPECT_EQ(run.paint->drawMode, Tinctor::DrawMode::Stamp);
  EXPECT_TRUE(Marked(run, kBrushes + "BrushFamily5"));
  run.Run(Tap(kBrushes + "BrushFamily6"), "family6");
  EXPECT_EQ(run.paint->drawMode, Tinctor::DrawMode::CustomBrush);
  EXPECT_FALSE(Marked(run, kBrushes + "BrushFamily5"));

  auto* slider = run.Get<engine::Slider>(gameplay_test::kBrushSize);
  ASSERT_TRUE(slider);
  const struct {
    float value;
    int step;
  } sizes[] = {{2.9f, 2}, {0, 0}, {4, 4}, {3.99f, 3}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.value);
    slider->SetValue(c.value);
    EXPECT_EQ(run.setUp->bmpIndex, c.step);
    const auto& sprite = run.setUp->bmp7[static_cast<std::size_t>(4 - c.step)];
    ASSERT_TRUE(run.setUp->currentBrush);
    EXPECT_EQ(run.setUp->currentBrush->width(), sprite->texture->width());
    EXPECT_EQ(run.paint->customBrushWidth, sprite->texture->width());
  }
  EXPECT_EQ(run.paint->drawMode, Tinctor::DrawMode::CustomBrush);
}

// The clear button asks first; its yes gives fresh paper, an empty history and no stickers. In sticker mode
// drawing stays off, in the fill and brush modes it stays as it was.
TEST(GameplayMenus, ClearAsksThenResetsPaperHistoryAndStickersPerMode) {
  GameplayRun run("gameplay-clear");
  ASSERT_TRUE(run.Ready());
  run.Run("tap " + run.At(30, 30) + "\n" + Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1"),
          "painted");
  ASSERT_NE(run.Pixel(30, 30), kPaper);
  ASSERT_EQ(run.PlacedStickers(), 1u);
  run.paint->drawEnabled = true;

  run.Run(Tap("Canvas/SubMenus/Delete") + "wait 0.5\n", "asked");
  EXPECT_EQ(run.Get<engine::Text>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
            "Start again?");
  EXPECT_NE(run.Pixel(30, 30), kPaper);  // nothing happens before the yes
  run.Run(Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes"), "cleared");
  EXPECT_EQ(run.Pixel(30, 30), kPaper);
  EXPECT_EQ(run.paint->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(run.undo->StepCount(), 0u);
  EXPECT_EQ(run.PlacedStickers(), 0u);
  EXPECT_EQ(StickersController::currentSticker, nullptr);
  EXPECT_FALSE(run.paint->drawEnabled);

  run.Run("wait 1.3\n", "dialog-closed");  // the closing dialog takes taps until it is gone
  for (const char* tool : {"Fill", "Brush"}) {
    SCOPED_TRACE(tool);
    run.Run(Tap(kTools + tool), tool);
    for (bool enabled : {true, false}) {
      run.paint->drawEnabled = enabled;
      run.menus->DeleteButton();
      EXPECT_EQ(run.paint->drawEnabled, enabled);
    }
  }
}

// From x = 0 three presses of the left arrow ask for 75, then 135 (clamped from 150, y and z to 0), then 135;
// the strip glides half the way each frame and snaps once nearer than 0.2.
TEST(GameplayMenus, PaletteArrowsClampTheStripAndItGlidesHalfwayEachFrame) {
  GameplayRun run("gameplay-arrows");
  ASSERT_TRUE(run.Ready());
  engine::Transform* strip = run.Find("Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Palettes/Strip")->transform();
  strip->localPosition = {0, 3, 1};
  const float expected[] = {75, 135, 135};
  for (float x : expected) {
    run.menus->ColorsButtonLeft();
    EXPECT_EQ(ColorsPositionUpdate::target.x, x);
    run.Frames(30);
    EXPECT_EQ(strip->localPosition.x, x);
  }
  EXPECT_EQ(strip->localPosition, (Vector3{135, 0, 0}));

  run.menus->ColorsButtonRight();
  run.Frames(1);
  EXPECT_FLOAT_EQ(strip->localPosition.x, 135 - 75 / 2.0f);
  run.menus->ColorsButtonRight();  // from where the glide got to
  EXPECT_FLOAT_EQ(ColorsPositionUpdate::target.x, 135 - 75 / 2.0f - 75);
  for (int i = 0; i < 4; ++i) {
    run.Frames(30);
    run.menus->ColorsButtonRight();
  }
  EXPECT_EQ(ColorsPositionUpdate::target, (Vector3{-135, 0, 0}));
  run.Frames(30);
  EXPECT_EQ(strip->localPosition, (Vector3{-135, 0, 0}));
  EXPECT_FALSE(ColorsPositionUpdate::targetUpdated);
}

TEST(GameplayMenus, StickerModeSelectsTheStickerPlacedLastAndLeavingItDeselects) {
  GameplayRun run("gameplay-sticker-mode");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1") + Tap(kStickerButtons + "Sticker2") +
              Tap("Canvas/SubMenus/Stickers/AnimationHolder/Done"),
          "two-placed");
  ASSERT_EQ(run.PlacedStickers(), 2u);
  EXPECT_EQ(StickersController::currentSticker, nullptr);
  EXPECT_TRUE(SubMenusController::StickerMode);
  EXPECT_FALSE(run.paint->drawEnabled);

  run.Run(Tap(kTools + "Fill") + "frames 15\n", "fill");
  EXPECT_FALSE(SubMenusController::StickerMode);
  EXPECT_FALSE(run.Sticker(0)->GetComponent<::Sticker>()->enabled());
  run.Run(Tap(kTools + "Stickers") + "frames 15\n", "back-to-stickers");
  EXPECT_EQ(StickersController::currentSticker, run.Sticker(1));
  EXPECT_TRUE(run.Sticker(0)->GetComponent<::Sticker>()->enabled());
  EXPECT_TRUE(run.menus->butonIcons[0]->color == engine::ToColor(SubMenusController::kHighlight));

  // A press on the canvas beside the stickers does not start painting in sticker mode.
  run.Run("tap " + run.At(100, 900) + "\n", "tap-canvas");
  EXPECT_FALSE(run.paint->drawEnabled);
}

// Held scale-up with scaleFactor 0.1 and scaleMax 1.2 gives 1.08, 1.16, 1.24 and stops; each rotate pass turns
// by exactly rotateAngle, the first at the press; the release, a pause and a missing selection stop or refuse.
TEST(GameplayMenus, ScaleAndRotateRoutinesStepStopAndRecord) {
  GameplayRun run("gameplay-sticker-transform");
  ASSERT_TRUE(run.Ready());
  StickersController& c = *run.stickers;
  const std::size_t before = run.undo->StepCount();
  c.ScaleUp();  // nothing selected
  run.Frames(3);
  EXPECT_EQ(run.undo->StepCount(), before);

  run.Run(Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1"), "placed");
  engine::Transform* t = run.Sticker(0)->transform();
  c.scaleFactor = 0.1f;
  c.scaleMax = 1.2f;
  const std::size_t placed = run.undo->StepCount();
  c.ScaleUp();
  EXPECT_EQ(run.undo->StepCount(), placed + 1);
  std::vector<float> seen;
  for (int i = 0; i < 20; ++i) {
    run.Frames(1);
    if (seen.empty() || seen.back() != t->localScale.x) seen.push_back(t->localScale.x);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 1.08f, 1e-5f);
  EXPECT_NEAR(seen[1], 1.16f, 1e-5f);
  EXPECT_NEAR(seen[2], 1.24f, 1e-5f);
  EXPECT_EQ(t->localScale.y, t->localScale.x);

  c.rotateAngle = 7;
  c.RotateLeft();
  run.Frames(1);  // the first pass runs in the frame of the press
  EXPECT_NEAR(t->localRotation.EulerZ(), 7, 1e-3f);
  run.Frames(2);
  EXPECT_NEAR(t->localRotation.EulerZ(), 14, 1e-3f);
  c.StopCoroutineStuff();
  run.Frames(6);
  EXPECT_NEAR(t->localRotation.EulerZ(), 14, 1e-3f);

  c.RotateRight();
  run.Frames(1);
  EXPECT_NEAR(t->localRotation.EulerZ(), 7, 1e-3f);
  run.eng->SetPaused(true);  // a pause stops the turn
  run.eng->SetPaused(false);
  run.Frames(6);
  EXPECT_NEAR(t->localRotation.EulerZ(), 7, 1e-3f);
}

// A second finger's drag records the sticker's transform but does not move it; the first finger's drag does.
TEST(GameplayMenus, SecondFingerDragRecordsAStepButLeavesTheStickerWhereItIs) {
  GameplayRun run("gameplay-sticker-fingers");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1"), "placed");
  engine::GameObject* sticker = run.Sticker(0);
  const std::size_t steps = run.undo->StepCount();
  const Vector2 from = run.ScreenOf(512, 512), to = run.ScreenOf(300, 300);
  std::string drag = "down " + Xy(run.ScreenOf(100, 100)) + " 0\ndown " + Xy(from) + " 1\n";
  for (int i = 1; i <= 8; ++i) drag += "move " + Xy(from + (to - from) * (i / 8.0f)) + " 1\n";
  drag += "up " + Xy(to) + " 1\nup " + Xy(run.ScreenOf(100, 100)) + " 0\n";
  run.Run(drag, "second-finger");
  EXPECT_EQ(sticker->transform()->localPosition, (Vector3{0, 0, 0}));
  EXPECT_EQ(run.undo->StepCount(), steps + 1);

  // Dragged off the canvas the sticker stops at the canvas's edge: its middle stays on the picture.
  run.Run("drag " + Xy(from) + " " + Xy(run.ScreenOf(1000, 512)) + " 0.3\nframes 1\ndrag " + Xy(run.ScreenOf(1000, 512)) +
              " 1270 " + std::to_string(from.y) + " 0.5\n",
          "off-canvas");
  const Vector2 at = sticker->transform()->position().xy();
  const engine::Rect window = run.ScreenRect(run.panel);
  EXPECT_LE(at.x, window.x + window.width);
  EXPECT_GT(at.x, run.ScreenOf(990, 512).x);
}

struct TapCase {
  float moved;
  bool fills;
};

class FillTap : public ::testing::TestWithParam<TapCase> {};

// A fill-mode tap fires when the pointer moved at most 10 screen pixels between its press and release.
TEST_P(FillTap, FiresOnlyWithinTenPixels) {
  GameplayRun run("gameplay-fill-tap");
  ASSERT_TRUE(run.Ready());
  const Vector2 p = run.ScreenOf(30, 30);
  run.Run("down " + Xy(p) + "\nmove " + Xy(p + Vector2{GetParam().moved, 0}) + "\nup " + Xy(p + Vector2{GetParam().moved, 0}) + "\n",
          "tap");
  EXPECT_EQ(run.Pixel(30, 30) != kPaper, GetParam().fills);
  EXPECT_EQ(run.undo->StepCount(), GetParam().fills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, FillTap, ::testing::Values(TapCase{0, true}, TapCase{10, true}, TapCase{10.5f, false}),
                         [](const auto& info) { return "moved" + std::to_string(static_cast<int>(info.param.moved * 10)); });

// In brush mode a second finger within 0.05 s of the first stops the gesture from painting at all.
TEST(GameplayMenus, SecondFingerSoonAfterTheFirstPaintsNothing) {
  GameplayRun run("gameplay-second-finger");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily4"), "brush");
  const Tinctor::Bytes fresh = run.paint->pixels;
  const Vector2 a = run.ScreenOf(300, 300), b = run.ScreenOf(700, 300);
  std::string s = "down " + Xy(a) + " 0\ndown " + Xy(b) + " 1\n";
  for (int i = 1; i <= 6; ++i) s += "move " + Xy(a + Vector2{0, 4.0f * i}) + " 0\nmove " + Xy(b + Vector2{0, 4.0f * i}) + " 1\n";
  s += "up " + Xy(b) + " 1\n";
  for (int i = 1; i <= 6; ++i) s += "move " + Xy(a + Vector2{10.0f * i, 24}) + " 0\n";
  s += "up " + Xy(a + Vector2{60, 24}) + " 0\n";
  run.Run(s, "pinch-then-drag");
  EXPECT_TRUE(run.paint->pixels == fresh);
  EXPECT_EQ(run.undo->StepCount(), 0u);

  // A lone finger in brush mode paints, and does not move the canvas.
  run.Run(run.Drag(300, 500, 700, 500, 0.4f), "mouse-stroke");
  EXPECT_FALSE(run.paint->pixels == fresh);
  EXPECT_EQ(run.panel->transform()->localPosition, (Vector3{0, 0, 0}));
}

std::string Pinch(GameplayRun& run, float startGap, float endGap, int steps) {
  const Vector2 c = run.ScreenOf(512, 512);
  auto finger = [&](float gap, int side) { return Xy(c + Vector2{side * gap / 2, 0}); };
  std::string s = "down " + finger(startGap, -1) + " 0\ndown " + finger(startGap, 1) + " 1\n";
  for (int i = 1; i <= steps; ++i) {
    const float gap = startGap + (endGap - startGap) * i / steps;
    s += "move " + finger(gap, -1) + " 0\nmove " + finger(gap, 1) + " 1\n";
  }
  return s + "up " + finger(endGap, 1) + " 1\nup " + finger(endGap, -1) + " 0\n";
}

// Pinching in below scale 1 gives scale 1 at position 0; out beyond scaleMax gives scaleMax; a one-finger pan
// in fill mode stays within half the width the canvas grew by.
TEST(GameplayMenus, ZoomAndPanStayWithinTheirClamps) {
  GameplayRun run("gameplay-zoom-clamps");
  ASSERT_TRUE(run.Ready());
  engine::Transform* t = run.panel->transform();
  run.Run(Pinch(run, 200, 100, 5), "pinch-in");
  EXPECT_EQ(t->localScale, (Vector3{1, 1, 1}));
  EXPECT_EQ(t->localPosition, (Vector3{0, 0, 0}));

  run.Run(Pinch(run, 60, 560, 25), "pinch-out");
  EXPECT_EQ(t->localScale, (Vector3{run.zoom->scaleMax, run.zoom->scaleMax, 1}));
  const Tinctor::Bytes fresh = run.paint->pixels;

  t->localScale = {1.5f, 1.5f, 1};
  t->localPosition = {};
  const float bound = run.panel->rectTransform()->sizeDelta.x * 0.5f * 0.5f;
  const Vector2 c = run.ScreenOf(512, 512);
  run.Run("drag " + Xy(c) + " " + Xy(c + Vector2{400, -400}) + " 0.3\n", "pan");
  EXPECT_FLOAT_EQ(t->localPosition.x, bound);
  EXPECT_FLOAT_EQ(t->localPosition.y, -bound);
  EXPECT_TRUE(run.paint->pixels == fresh);  // a pan is no tap: nothing filled
}

// The wheel zooms about the pointer within the same clamps, and the middle button drags the picture.
TEST(GameplayMenus, WheelZoomsAboutThePointerAndTheMiddleButtonPans) {
  GameplayRun run("gameplay-wheel");
  ASSERT_TRUE(run.Ready());
  engine::Transform* t = run.panel->transform();
  const Vector2 p = run.ScreenOf(700, 600);
  run.eng->input.QueuePointerMove(p);
  run.eng->input.QueueScroll({0, 2});
  run.Frames(1);
  EXPECT_NEAR(t->localScale.x, 1.15f * 1.15f, 1e-4f);
  const Vector2 under = run.ScreenOf(700, 600);
  EXPECT_NEAR(under.x, p.x, 0.01f);
  EXPECT_NEAR(under.y, p.y, 0.01f);
  for (int i = 0; i < 20; ++i) run.eng->input.QueueScroll({0, 1});
  run.Frames(1);
  EXPECT_EQ(t->localScale.x, run.zoom->scaleMax);
  run.eng->input.QueueScroll({0, -40});
  run.Frames(1);
  EXPECT_EQ(t->localScale, (Vector3{1, 1, 1}));
  EXPECT_EQ(t->localPosition, (Vector3{0, 0, 0}));

  run.eng->input.QueueScroll({0, 3});
  run.Frames(1);
  const Vector3 zoomed = t->localPosition;
  run.eng->input.QueueMiddleButton(true);
  run.Frames(1);
  run.eng->input.QueuePointerMove(p + Vector2{-30, 20});
  run.Frames(1);
  EXPECT_NEAR(t->localPosition.x, zoomed.x - 30, 1e-3f);
  EXPECT_NEAR(t->localPosition.y, zoomed.y + 20, 1e-3f);
  run.eng->input.QueueMiddleButton(false);
  run.eng->input.QueuePointerMove(p + Vector2{-90, 20});
  run.Frames(2);
  EXPECT_NEAR(t->localPosition.x, zoomed.x - 30, 1e-3f);
  EXPECT_EQ(run.undo->StepCount(), 0u);
}

// The rewarded unlock's completion: the overlay goes and the item is pressed for the child.
TEST(GameplayMenus, UnlocksHideTheOverlayAndPressTheItem) {
  GameplayRun run("gameplay-unlock");
  ASSERT_TRUE(run.Ready());
  ASSERT_TRUE(run.Find(kShades + "Shade1/Lock")->activeSelf());
  GlobalVariables::shadeToUnlock = 1;
  run.menus->UnlockCurrentShade();
  EXPECT_FALSE(run.Find(kShades + "Shade1/Lock")->activeSelf());
  EXPECT_EQ(run.setUp->currentShade, run.Find(kShades + "Shade1"));
  EXPECT_EQ(run.paint->paintColor, engine::ToColor32(run.menus->palettes[0].color[1]));

  ASSERT_TRUE(run.Find(kStickerButtons + "Sticker0/Lock")->activeSelf());
  GlobalVariables::stickerToUnlock = 0;
  engine::LogCapture log;
  run.menus->UnlockCurrentSticker();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Sticker to unlcok: 0"));
  EXPECT_FALSE(run.Find(kStickerButtons + "Sticker0/Lock")->activeSelf());
  ASSERT_EQ(run.PlacedStickers(), 1u);
  EXPECT_EQ(run.Sticker(0)->GetComponent<engine::UIImage>()->sprite,
            run.Get<StickerClicked>(kStickerButtons + "Sticker0")->PlacedSprite())
      << "the full picture of the button's kind";
}

}  // namespace

namespace {

// The shade the selection ring marks when the screen opens is the colour the first fill paints.
TEST(GameplayMenus, TheMarkedShadeIsTheColourInHand) {
  gameplay_test::GameplayRun run("marked-shade");
  ASSERT_TRUE(run.Ready());
  engine::GameObject* marked = nullptr;
  for (int s = 0; s < 10; ++s)
    if (engine::GameObject* shade = run.Find(gameplay_test::kShades + "Shade" + std::to_string(s));
        shade && shade->transform()->GetChild(0)->gameObject()->activeSelf())
      marked = shade;
  ASSERT_TRUE(marked) << "a shade is marked";
  const engine::Color32 ring = engine::ToColor32(marked->GetComponent<engine::Graphic>()->color);
  const engine::Color32 paints = run.paint->paintColor;
  EXPECT_EQ(ring, paints) << marked->name << " shows (" << int(ring.r) << ", " << int(ring.g) << ", " << int(ring.b)
                          << ") but paints (" << int(paints.r) << ", " << int(paints.g) << ", " << int(paints.b) << ")";
}

}  // namespace

namespace {

// Undo looks disabled and takes no taps while there is nothing to undo: at the start and after the last undo.
TEST(GameplayMenus, UndoLooksDisabledWithNothingToUndo) {
  gameplay_test::GameplayRun run("undo-look");
  ASSERT_TRUE(run.Ready());
  auto* undo = run.Get<engine::Button>(gameplay_test::kUi + "Undo");
  ASSERT_TRUE(undo);
  run.Frames(2);
  EXPECT_FALSE(undo->IsInteractable()) << "at the start";
  run.Run("tap " + run.At(run.paint->texWidth / 2.f, run.paint->texHeight / 2.f) + "\nframes 3\n", "filled");
  ASSERT_EQ(run.undo->StepCount(), 1u);
  EXPECT_TRUE(undo->IsInteractable()) << "after a fill";
  run.Run("tapobj " + gameplay_test::kUi + "Undo\nwait 1.5\n", "undone");
  EXPECT_EQ(run.undo->StepCount(), 0u);
  EXPECT_FALSE(undo->IsInteractable()) << "after the last step was undone";
  // The look follows the history as it changes, not a frame later.
  run.undo->RedoLastStep();
  EXPECT_TRUE(undo->IsInteractable()) << "after a redo";
  run.undo->ClearSteps();
  EXPECT_FALSE(undo->IsInteractable()) << "after the history was cleared";
}

}  // namespace
