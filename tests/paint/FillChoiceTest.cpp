// The table of fill switches per mode and tool: the rows the paint screen relies on, and that applying a row
// leaves the engine running exactly the fill the row names, whatever the switches were before.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/tools/FillChoice.h"

namespace {

using Tinctor::Tools::FillVariant;
using Tinctor::Tools::PaintMode;
using Tinctor::Tools::PaintTool;

const char* LogLineOf(FillVariant v) {
  switch (v) {
    case FillVariant::FloodFill: return "FloodFill";
    case FillVariant::FloodFillWithTreshold: return "FloodFillWithThreshold";
    case FillVariant::FloodFillMaskOnly: return "FloodFillMaskOnly";
    case FillVariant::FloodFillMaskOnlyWithThreshold: return "FloodFillMaskOnlyWithThreshold";
    case FillVariant::FloodFillAutoMaskWithThreshold: return "FloodFill2";
  }
  return "?";
}

TEST(FillChoice, TheBucketFillsTheMaskExactlyOnADrawingAndOneColourOnBlankPaper) {
  const struct {
    const char* name;
    PaintMode mode;
    FillVariant fill;
  } cases[] = {{"Mandala", PaintMode::Mandala, FillVariant::FloodFillMaskOnly},
               {"Magic", PaintMode::Magic, FillVariant::FloodFillMaskOnly},
               {"Blank", PaintMode::Blank, FillVariant::FloodFill}};
  for (const auto& c : cases) {
    const auto& row = Tinctor::Tools::ChoiceFor(c.mode, PaintTool::Fill);
    EXPECT_EQ(row.fill, c.fill) << c.name;
    EXPECT_FALSE(row.useThreshold) << c.name;
    EXPECT_TRUE(row.useLockArea) << c.name;
  }
  for (PaintMode mode : {PaintMode::Mandala, PaintMode::Magic, PaintMode::Blank})
    for (PaintTool tool : {PaintTool::Brush, PaintTool::Eraser})
      EXPECT_FALSE(Tinctor::Tools::ChoiceFor(mode, tool).useLockArea) << "brushes and the eraser never lock";
  EXPECT_FALSE(Tinctor::Tools::ChoiceFor(PaintMode::Mandala, PaintTool::Eraser).useMaskLayerOnly)
      << "the eraser gives paper back under the lines too";
}

// From every combination of the three switches, a row's switches select the row's fill, and that fill runs.
TEST(FillChoice, ApplyingARowRunsItsFillWhateverCameBefore) {
  for (const auto& row : Tinctor::Tools::kFillChoices) {
    for (int before = 0; before < 8; ++before) {
      Tinctor::Tinctor e;
      e.texWidth = e.texHeight = 2;
      e.pixels.assign(16, 200);
      e.maskPixels.assign(16, 0);
      e.useThreshold = before & 1;
      e.useMaskLayerOnly = before & 2;
      e.useLockArea = before & 4;
      Tinctor::Tools::ApplyChoice(row, e);
      ASSERT_EQ(Tinctor::Tools::FillVariantOf(e), row.fill);
      EXPECT_EQ(e.useLockArea, row.useLockArea);
      engine::LogCapture log;
      Tinctor::Tools::RunFill(Tinctor::Tools::FillVariantOf(e), 0, 0, e);
      ASSERT_FALSE(log.Lines().empty());
      EXPECT_EQ(log.Lines().front().text, LogLineOf(row.fill));
    }
  }
}

}  // namespace
