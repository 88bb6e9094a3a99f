#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint/FillFixture.h"
#include "engine/core/Log.h"

namespace {

using fillref::Fill;
using fillref::RunFill;
using Tinctor::Tools::FloodFillTools;

const Fill kLockFills[] = {Fill::LockArea, Fill::LockAreaMaskOnly, Fill::LockAreaWithThresholdMaskOnly,
                           Fill::LockMaskWithThreshold};

class LockAreaTest : public fillref::FillTest {};

const char* LogLineOf(Fill fill) {
  switch (fill) {
    case Fill::LockArea: return "LockAreaFill";
    case Fill::LockAreaMaskOnly: return "LockAreaFillMaskOnly";
    case Fill::LockAreaWithThresholdMaskOnly: return "LockAreaFillWithThresholdMaskOnly";
    case Fill::LockMaskWithThreshold: return "LockMaskFillWithTreshold";
    default: return "?";
  }
}

// The lock fills mark a fresh mask and never write the canvas.
TEST_F(LockAreaTest, LockFillsMarkARegionInAFreshMask) {
  for (Fill fill : kLockFills) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"WWK", "WKW"}, {"TTW", "TWT"});
    log.Clear();
    RunFill(fill, 0, 1, t);
    EXPECT_EQ(Texts(), std::vector<std::string>{LogLineOf(fill)});
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    ExpectCanvas({"WWK", "WKW"});
    ExpectLock({"##.", "#.."});
  }
}

// A black seed with drawing on black off writes only the line; the previous lock area stays.
TEST_F(LockAreaTest, LockFillsStopOnABlackSeed) {
  for (Fill fill : kLockFills) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"KKW", "KKW"}, {"KKW", "KKW"});
    t.canDrawOnBlack = false;
    log.Clear();
    RunFill(fill, 0, 0, t);
    EXPECT_EQ(Texts(), std::vector<std::string>{LogLineOf(fill)});
    EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
    t.canDrawOnBlack = true;
    RunFill(fill, 0, 0, t);
    ExpectLock({"##.", "##."});
  }
}

// A one-pixel region leaves the whole fresh mask at 0, so locked brushes paint nothing.
TEST_F(LockAreaTest, LockFillOfALonePixelMarksNothing) {
  for (Fill fill : kLockFills) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"KKK", "KWK", "KKK"}, {"KKK", "KWK", "KKK"});
    t.paintColor = {0, 0, 255, 255};
    t.paintThreshold = 100;
    RunFill(fill, 1, 1, t);
    ExpectLock({"...", "...", "..."});
  }
}

// Each channel may match the seed or the paint colour on its own: with a white seed and red paint, red
// and yellow join the region; blue does not, as its R of 0 matches neither.
TEST_F(LockAreaTest, LockAreaFillChoosesSeedOrPaintChannelByChannel) {
  for (Fill fill : {Fill::LockArea, Fill::LockAreaMaskOnly}) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"WRYB"}, {"WRYB"});
    RunFill(fill, 0, 0, t);
    ExpectLock({"###."});
  }
}

TEST_F(LockAreaTest, LockThresholdFillsCompareWithSeedAndPaintWithinTheThreshold) {
  Load({"WWK"});
  t.paintThreshold = 128;
  t.paintColor = {200, 0, 0, 255};
  FloodFillTools::LockMaskFillWithThreshold(0, 0, t);
  ExpectLock({"##."});
  t.paintColor = {0, 0, 128, 255};
  FloodFillTools::LockMaskFillWithThreshold(0, 0, t);
  ExpectLock({"###"});

  // The mask-only threshold fill has no paint colour alternative.
  Load({"KKKK"}, {"WLRB"});
  t.paintThreshold = 60;
  t.paintColor = {255, 0, 0, 255};
  FloodFillTools::LockAreaFillWithThresholdMaskOnly(0, 0, t);
  ExpectLock({"##.."});
}

struct Dispatch {
  bool useThreshold, useMaskLayerOnly;
  Fill fill;
};

// CreateAreaLockMask picks the fill by the two switches and gives its result.
TEST_F(LockAreaTest, CreateAreaLockMaskDispatchesOnThresholdAndMaskSwitches) {
  const Dispatch cases[] = {{true, true, Fill::LockAreaWithThresholdMaskOnly},
                            {true, false, Fill::LockMaskWithThreshold},
                            {false, true, Fill::LockAreaMaskOnly},
                            {false, false, Fill::LockArea}};
  for (const Dispatch& c : cases) {
    SCOPED_TRACE(LogLineOf(c.fill));
    // Every fill marks a different region here.
    const std::vector<std::string> canvas = {"WLRKR", "WWWKW"}, mask = {"WLTLR", "WLTLK"};
    Load(canvas, mask);
    t.paintThreshold = 60;
    t.useThreshold = c.useThreshold;
    t.useMaskLayerOnly = c.useMaskLayerOnly;
    log.Clear();
    t.CreateAreaLockMask(0, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{LogLineOf(c.fill)});
    const fillref::Bytes viaEngine = t.lockMaskPixels;
    Load(canvas, mask);
    t.paintThreshold = 60;
    RunFill(c.fill, 0, 0, t);
    EXPECT_EQ(viaEngine, t.lockMaskPixels);
  }
}

TEST_F(LockAreaTest, LockFillsRefuseBadSeedsAndShortBuffers) {
  for (Fill fill : kLockFills) {
    SCOPED_TRACE(LogLineOf(fill));
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, 2}, std::pair{3, 1}}) {
      Load({"WWW", "WWW"}, {"TTT", "TTT"});
      log.Clear();
      RunFill(fill, x, y, t);
      EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
      ASSERT_EQ(log.Lines().size(), 2u);
      EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
    }
    Load({"WWW", "WWW"}, {"TTT", "TTT"});
    (fillref::TestsMask(fill) ? t.maskPixels : t.pixels).resize(8);
    log.Clear();
    RunFill(fill, 0, 0, t);
    EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(24, 7));
    EXPECT_EQ(log.Count("TNC: "), 1);
  }
}

class LockFillMatchesBreadthFirst : public testing::TestWithParam<Fill> {};

TEST_P(LockFillMatchesBreadthFirst, OnRandomPictures) {
  fillref::ExpectMatchesReference(GetParam(), 2000u + static_cast<unsigned>(GetParam()), 4000);
}

INSTANTIATE_TEST_SUITE_P(Fills, LockFillMatchesBreadthFirst, testing::ValuesIn(kLockFills),
                         [](const testing::TestParamInfo<Fill>& info) { return std::string(LogLineOf(info.param)); });

}  // namespace
