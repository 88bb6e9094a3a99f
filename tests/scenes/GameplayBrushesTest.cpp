// The brush families and the eraser on the real paint screen: a stroke looks the same slow and fast, and every
// stroke undoes to exactly the picture before it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

#include "GameplayFixture.h"

namespace {

using engine::Color32;
using gameplay_test::Changed;
using gameplay_test::GameplayRun;
using gameplay_test::Tap;
using gameplay_test::Undo;
using gameplay_test::kBrushes;
using gameplay_test::kPaper;
using gameplay_test::kTools;

// Stamps, the see-through bubble, the soft round, the chisel marker, the rainbow and the glitter: the same path
// drawn in 1.5 s and in 0.15 s (about 4 and 40 canvas pixels a frame) gives the same stroke, and each undoes
// exactly.
TEST(GameplayBrushes, EveryFamilyPaintsTheSameStrokeSlowAndFast) {
  GameplayRun run("gameplay-brushes", "Blank");
  ASSERT_TRUE(run.Ready());
  const Tinctor::Bytes fresh = run.paint->pixels;
  run.Run(Tap(kTools + "Brush"), "brush");
  for (int family : {1, 5, 6, 8, 10, 11}) {
    SCOPED_TRACE("family " + std::to_string(family));
    run.Run(Tap(kBrushes + "BrushFamily" + std::to_string(family)) + run.Drag(150, 500, 850, 560, 1.5f), "slow");
    const Tinctor::Bytes slow = run.paint->pixels;
    const std::size_t painted = Changed(fresh, slow);
    EXPECT_GT(painted, 5000u);
    run.Run(Undo(), "slow-undone");
    EXPECT_TRUE(run.paint->pixels == fresh);
    run.Run(run.Drag(150, 500, 850, 560, 0.15f), "fast");
    // Positions sampled at other points of the line may round a stamp a pixel the other way, no more.
    EXPECT_LT(Changed(slow, run.paint->pixels), painted / 25);
    run.Run(Undo(), "fast-undone");
    EXPECT_TRUE(run.paint->pixels == fresh);
  }
}

// The rainbow's colour runs along the stroke: its start and its middle differ in hue, and both are bright.
TEST(GameplayBrushes, RainbowChangesColourAlongTheStroke) {
  GameplayRun run("gameplay-rainbow", "Blank");
  ASSERT_TRUE(run.Ready());
  run.Run(Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily10") + run.Drag(100, 500, 900, 500, 0.8f), "rainbow");
  const Color32 start = run.Pixel(110, 500), middle = run.Pixel(400, 500);
  EXPECT_NE(gameplay_test::Describe(start), gameplay_test::Describe(middle));
  EXPECT_NE(gameplay_test::Describe(start), gameplay_test::Describe(kPaper));
  EXPECT_NE(gameplay_test::Describe(middle), gameplay_test::Describe(kPaper));
}

// The eraser gives back the paper under paint and fills alike, beside the drawing's lines too, and undoes exactly.
TEST(GameplayBrushes, EraserGivesThePaperBackAndUndoesExactly) {
  GameplayRun run("gameplay-eraser", "Mandala");
  ASSERT_TRUE(run.Ready());
  run.Run("tap " + run.At(30, 30) + "\n", "fill");
  ASSERT_NE(gameplay_test::Describe(run.Pixel(30, 30)), gameplay_test::Describe(kPaper));
  run.Run(Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily6") + run.Drag(100, 700, 900, 700, 0.5f), "stroke");
  ASSERT_NE(gameplay_test::Describe(run.Pixel(500, 700)), gameplay_test::Describe(kPaper));
  const Tinctor::Bytes before = run.paint->pixels;
  run.Run(Tap(kTools + "Eraser") + run.Drag(30, 20, 30, 900, 0.3f) + run.Drag(500, 600, 500, 800, 0.3f), "erased");
  EXPECT_FALSE(run.Find(kBrushes + "BrushFamily0") && run.eng->eventSystem().RaycastTop(run.CentreOf(kBrushes + "BrushFamily0")) ==
                                                         run.Find(kBrushes + "BrushFamily0"))
      << "the brush families wait for the brush tool";
  for (int y : {30, 400, 890}) EXPECT_EQ(gameplay_test::Describe(run.Pixel(30, y)), gameplay_test::Describe(kPaper)) << y;
  EXPECT_EQ(gameplay_test::Describe(run.Pixel(500, 700)), gameplay_test::Describe(kPaper));
  run.Run(Undo() + Undo(), "erasing-undone");
  EXPECT_TRUE(run.paint->pixels == before);
}

// The bucket fills the same region with the same fill whatever tool was used before it: after a brush stroke and
// after the eraser, the same tap gives the very bytes of the first fill.
TEST(GameplayBrushes, AFillIsTheSameWhicheverToolCameBefore) {
  for (const char* mode : {"Mandala", "Blank"}) {
    SCOPED_TRACE(mode);
    GameplayRun run(std::string("gameplay-fill-after-") + mode, mode);
    ASSERT_TRUE(run.Ready());
    const Tinctor::Bytes fresh = run.paint->pixels;
    const std::string fill = "tap " + run.At(30, 30) + "\n";
    auto fillLine = [](const engine::LogCapture& log) {
      for (const engine::LogLine& l : log.Lines())
        if (l.text.rfind("FloodFill", 0) == 0) return l.text;
      return std::string("no fill");
    };
    engine::LogCapture log;
    run.Run(fill, "first-fill");
    const Tinctor::Bytes first = run.paint->pixels;
    const std::string firstLine = fillLine(log);
    ASSERT_GT(Changed(fresh, first), 0u);
    run.Run(Undo(), "first-fill-undone");
    for (const char* tool : {"Brush", "Eraser"}) {
      SCOPED_TRACE(tool);
      run.Run(Tap(kTools + tool) + run.Drag(600, 600, 900, 900, 0.3f) + Undo(), "stroke");
      ASSERT_TRUE(run.paint->pixels == fresh);
      log.Clear();
      run.Run(Tap(kTools + "Fill") + fill, "fill-again");
      EXPECT_EQ(fillLine(log), firstLine);
      EXPECT_EQ(Changed(first, run.paint->pixels), 0u);
      run.Run(Undo(), "fill-again-undone");
    }
  }
}

}  // namespace
