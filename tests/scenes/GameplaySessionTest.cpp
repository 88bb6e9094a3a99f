// Scripted sessions on the paint screen, with the mouse and with fingers, asserting on canvas pixels and objects.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <string>

#include "GameplayFixture.h"
#include "screen/PaintingAutosave.h"
#include "screen/StickerClicked.h"
#include "engine/ui/Graphic.h"

namespace {

using engine::Color32;
using engine::Vector2;
using gameplay_test::Changed;
using gameplay_test::Describe;
using gameplay_test::GameplayRun;
using gameplay_test::Tap;
using gameplay_test::Undo;
using gameplay_test::kBrushes;
using gameplay_test::kPalettes;
using gameplay_test::kPaper;
using gameplay_test::kShades;
using gameplay_test::kStickerButtons;
using gameplay_test::kStickerTools;
using gameplay_test::kTools;

constexpr Color32 kStartPink{255, 197, 197, 255};

// Holds the button down for the given seconds.
std::string Hold(GameplayRun& run, const std::string& path, float seconds) {
  const std::string at = GameplayRun::Xy(run.CentreOf(path));
  return "down " + at + "\nwait " + std::to_string(seconds) + "\nup " + at + "\n";
}

// Everything a child does in a sitting, each step undone again: the canvas (or the sticker) comes back exactly.
TEST(GameplaySession, FillStrokeAndStickerActionsEachUndoToTheStateBefore) {
  GameplayRun run("gameplay-session");
  ASSERT_TRUE(run.Ready());
  const Tinctor::Bytes fresh = run.paint->pixels;

  // The paper around the mandala is one region: a tap fills it and nothing inside the drawing.
  run.Run("tap " + run.At(30, 30) + "\n", "fill");
  EXPECT_EQ(run.Pixel(30, 30), kStartPink);
  EXPECT_EQ(run.Pixel(1000, 990), kStartPink);
  EXPECT_EQ(run.Pixel(512, 512), kPaper);
  EXPECT_EQ(run.undo->StepCount(), 1u);
  run.Run(Undo(), "fill-undone");
  EXPECT_TRUE(run.paint->pixels == fresh);

  // A stroke with the soft brush in shade 3 of palette 4.
  run.Run(Tap(kPalettes + "Palette4") + Tap(kShades + "Shade3") + Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily6") +
              run.Drag(100, 800, 900, 800, 0.5f),
          "stroke");
  const Color32 shade = engine::ToColor32(run.menus->palettes[4].color[3]);
  EXPECT_EQ(run.paint->paintColor, shade);
  EXPECT_EQ(run.paint->drawMode, Tinctor::DrawMode::CustomBrush);
  EXPECT_GT(Changed(fresh, run.paint->pixels), 10000u);
  // The soft brush has the shade's colour along its middle, from start to release, and fades toward its edges.
  auto distance = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  for (int x : {110, 500, 890}) EXPECT_EQ(Describe(run.Pixel(x, 800)), Describe(shade)) << x;
  const Color32 edge = run.Pixel(500, 800 + 24);
  EXPECT_GT(distance(edge, shade), 20) << Describe(edge);
  EXPECT_GT(distance(edge, kPaper), 20) << Describe(edge);
  run.Run(Undo(), "stroke-undone");
  EXPECT_TRUE(run.paint->pixels == fresh);

  // Stickers: placed at the holder's origin, selected, showing the button's picture.
  run.Run(Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1"), "sticker-placed");
  ASSERT_EQ(run.PlacedStickers(), 1u);
  engine::GameObject* sticker = run.Sticker(0);
  EXPECT_EQ(StickersController::currentSticker, sticker);
  EXPECT_TRUE(sticker->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(sticker->transform()->localPosition, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(sticker->GetComponent<engine::UIImage>()->sprite,
            run.Get<StickerClicked>(kStickerButtons + "Sticker1")->PlacedSprite())
      << "the full picture of the button's kind";

  // Dragged from its middle to the picture's lower left, it follows the pointer.
  run.Run("drag " + GameplayRun::Xy(run.ScreenOf(512, 512)) + " " + run.At(250, 250) + " 0.4\n", "sticker-moved");
  const Vector2 moved = sticker->transform()->position().xy();
  const Vector2 target = run.ScreenOf(250, 250);
  EXPECT_NEAR(moved.x, target.x, 1.0f);
  EXPECT_NEAR(moved.y, target.y, 1.0f);
  run.Run(Undo(), "sticker-move-undone");
  EXPECT_EQ(sticker->transform()->localPosition, (engine::Vector3{0, 0, 0}));

  run.Run(Hold(run, kStickerTools + "ScaleUp", 0.2f), "sticker-scaled");
  EXPECT_GT(sticker->transform()->localScale.x, 1.1f);
  EXPECT_EQ(sticker->transform()->localScale.x, sticker->transform()->localScale.y);
  const float scaled = sticker->transform()->localScale.x;
  run.Run("wait 0.2\n", "sticker-scale-released");
  EXPECT_EQ(sticker->transform()->localScale.x, scaled);  // the release stopped it
  run.Run(Undo(), "sticker-scale-undone");
  EXPECT_EQ(sticker->transform()->localScale, (engine::Vector3{1, 1, 1}));

  run.Run(Hold(run, kStickerTools + "RotateLeft", 0.2f), "sticker-rotated");
  EXPECT_GT(sticker->transform()->localRotation.EulerZ(), 10.0f);
  run.Run(Undo(), "sticker-rotate-undone");
  EXPECT_NEAR(sticker->transform()->localRotation.EulerZ(), 0.0f, 1e-3f);

  run.Run(Tap(kStickerTools + "DeleteSticker"), "sticker-deleted");
  EXPECT_FALSE(sticker->activeSelf());
  EXPECT_EQ(StickersController::currentSticker, nullptr);
  run.Run(Undo(), "sticker-delete-undone");
  EXPECT_TRUE(sticker->activeSelf());
  EXPECT_EQ(StickersController::currentSticker, sticker);

  run.Run(Undo(), "sticker-place-undone");
  EXPECT_FALSE(sticker->activeSelf());
  EXPECT_TRUE(run.paint->pixels == fresh);
  EXPECT_EQ(run.undo->StepCount(), 0u);
}

// Two fingers spread apart zoom the canvas about their midpoint and paint nothing; then a one-finger stroke on
// the zoomed canvas paints exactly under the finger.
TEST(GameplaySession, PinchZoomsWithoutPaintingAndAFingerPaintsUnderItselfWhileZoomed) {
  GameplayRun run("gameplay-zoom");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily4"), "brush");
  const Tinctor::Bytes fresh = run.paint->pixels;

  const Vector2 a = run.ScreenOf(400, 500), b = run.ScreenOf(600, 500);
  std::string pinch = "down " + GameplayRun::Xy(a) + " 0\ndown " + GameplayRun::Xy(b) + " 1\n";
  for (int i = 1; i <= 10; ++i)
    pinch += "move " + GameplayRun::Xy(a - Vector2{6.0f * i, 0}) + " 0\nmove " + GameplayRun::Xy(b + Vector2{6.0f * i, 0}) + " 1\n";
  pinch += "up " + GameplayRun::Xy(b + Vector2{60, 0}) + " 1\nup " + GameplayRun::Xy(a - Vector2{60, 0}) + " 0\n";
  run.Run(pinch, "pinched");
  const float scale = run.panel->transform()->localScale.x;
  EXPECT_GT(scale, 1.5f);
  EXPECT_LE(scale, run.zoom->scaleMax);
  EXPECT_TRUE(run.paint->pixels == fresh);
  EXPECT_EQ(run.undo->StepCount(), 0u);
  const float bound = 584 * 0.5f * (scale - 1);
  EXPECT_LE(std::abs(run.panel->transform()->localPosition.x), bound + 1e-3f);

  // A finger stroke across canvas row 700, placed through the zoomed transform.
  const Vector2 from = run.ScreenOf(480, 700), to = run.ScreenOf(560, 700);
  std::string stroke = "down " + GameplayRun::Xy(from) + " 0\n";
  for (int i = 1; i <= 12; ++i) stroke += "move " + GameplayRun::Xy(from + (to - from) * (i / 12.0f)) + " 0\n";
  stroke += "up " + GameplayRun::Xy(to) + " 0\n";
  run.Run(stroke, "stroke-zoomed");
  EXPECT_EQ(run.undo->StepCount(), 1u);
  // Every changed pixel lies within the stamp's reach (half its 64 pixels) of the path under the finger.
  std::size_t painted = 0, astray = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::size_t i = 4 * (static_cast<std::size_t>(y) * 1024 + x);
      if (run.paint->pixels[i] == fresh[i] && run.paint->pixels[i + 1] == fresh[i + 1]) continue;
      ++painted;
      if (x < 480 - 34 || x > 560 + 34 || y < 700 - 34 || y > 700 + 34) ++astray;
    }
  EXPECT_GT(painted, 2000u);
  EXPECT_EQ(astray, 0u);
}

// A placed sticker is kept by the number of the button it came from and comes back from that button, whatever
// the buttons are called.
TEST(GameplaySession, TheAutosaveKnowsAStickerByItsButtonNotByTheButtonsName) {
  GameplayRun run("autosave-sticker-number");
  ASSERT_TRUE(run.Ready());
  const auto autosaves = run.eng->activeScene().FindObjectsOfType<PaintingAutosave>(true);
  ASSERT_EQ(autosaves.size(), 1u);
  run.Run(Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1"), "sticker-placed");
  ASSERT_EQ(run.PlacedStickers(), 1u);
  auto* button = run.Get<StickerClicked>(kStickerButtons + "Sticker1");
  for (StickerClicked* b : run.eng->activeScene().FindObjectsOfType<StickerClicked>(true)) b->gameObject()->name += "Button";
  const app::PaintingState state = autosaves[0]->Capture();
  ASSERT_EQ(state.stickers.size(), 1u);
  EXPECT_EQ(state.stickers[0].stickerIndex, 1);
  autosaves[0]->Restore(state);
  ASSERT_EQ(run.PlacedStickers(), 2u);
  EXPECT_EQ(run.Sticker(1)->GetComponent<engine::UIImage>()->sprite, button->PlacedSprite());
}

}  // namespace
