#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "paint/FillFixture.h"
#include "engine/core/Log.h"

namespace {

using fillref::Fill;
using fillref::Grid;
using fillref::RunFill;
using Tinctor::BrushProperties;
using Tinctor::Tools::FloodFillTools;

constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kBlue{0, 0, 255, 255};
constexpr engine::Color32 kWhite{255, 255, 255, 255};

const Fill kPaintFills[] = {Fill::FloodFill, Fill::WithThreshold, Fill::MaskOnly, Fill::MaskOnlyWithThreshold,
                            Fill::AutoMask};

class FloodFillTest : public fillref::FillTest {};

const char* LogLineOf(Fill fill) {
  switch (fill) {
    case Fill::FloodFill: return "FloodFill";
    case Fill::WithThreshold: return "FloodFillWithThreshold";
    case Fill::MaskOnly: return "FloodFillMaskOnly";
    case Fill::MaskOnlyWithThreshold: return "FloodFillMaskOnlyWithThreshold";
    case Fill::AutoMask: return "FloodFill2";
    default: return "?";
  }
}

// Each fill's own line comes first and at information level, whether it fills or stops early.
TEST_F(FloodFillTest, EveryFillWritesItsLineFirstAtInformationLevel) {
  for (Fill fill : kPaintFills) {
    for (bool black : {false, true}) {
      SCOPED_TRACE(std::string(LogLineOf(fill)) + (black ? " on black" : ""));
      Load({"WWK", "WWW"}, {"TTK", "TTT"});
      t.canDrawOnBlack = false;
      log.Clear();
      RunFill(fill, black ? 2 : 0, 1, t);
      ASSERT_FALSE(log.Lines().empty());
      EXPECT_EQ(log.Lines()[0], (engine::LogLine{engine::LogLevel::Info, LogLineOf(fill)}));
      if (!black) {
        EXPECT_EQ(log.Lines().size(), 1u);
      }
    }
  }
}

struct EarlyExit {
  const char* name;
  Fill fill;
  std::vector<std::string> canvas, mask;
  engine::Color32 paint;
  bool canDrawOnBlack;
  BrushProperties brushMode;
  std::vector<std::string> lines;
};

// An early exit changes nothing: not the canvas, not the old lock mask.
TEST_F(FloodFillTest, EarlyExitsChangeNothing) {
  const std::vector<std::string> blackSeed = {"KKW", "KKW"}, redSeed = {"RRW", "RRW"};
  const std::vector<std::string> plainMask = {"TTT", "TTT"}, opaqueMask = {"WWT", "WWT"};
  const EarlyExit cases[] = {
      {"black seed", Fill::FloodFill, blackSeed, plainMask, kRed, false, BrushProperties::Default, {"FloodFill"}},
      {"black seed", Fill::WithThreshold, blackSeed, plainMask, kRed, false, BrushProperties::Default,
       {"FloodFillWithThreshold"}},
      {"black seed", Fill::AutoMask, blackSeed, plainMask, kRed, false, BrushProperties::Pattern, {"FloodFill2"}},
      {"opaque mask seed", Fill::MaskOnly, redSeed, opaqueMask, kBlue, false, BrushProperties::Default,
       {"FloodFillMaskOnly", "izaso iz FloodFill"}},
      {"opaque mask seed", Fill::MaskOnlyWithThreshold, redSeed, opaqueMask, kBlue, false, BrushProperties::Default,
       {"FloodFillMaskOnlyWithThreshold"}},
      {"seed of the paint colour", Fill::FloodFill, redSeed, plainMask, kRed, true, BrushProperties::Pattern,
       {"FloodFill"}},
      {"seed of the paint colour", Fill::WithThreshold, redSeed, plainMask, kRed, true, BrushProperties::Default,
       {"FloodFillWithThreshold"}},
      {"seed of the paint colour", Fill::AutoMask, redSeed, plainMask, kRed, true, BrushProperties::Default,
       {"FloodFill2"}},
      {"mask seed of the paint colour", Fill::MaskOnlyWithThreshold, redSeed, {"RRR", "RRR"}, kRed, true,
       BrushProperties::Default, {"FloodFillMaskOnlyWithThreshold"}},
  };
  for (const EarlyExit& c : cases) {
    SCOPED_TRACE(std::string(LogLineOf(c.fill)) + ", " + c.name);
    Load(c.canvas, c.mask);
    t.paintColor = c.paint;
    t.canDrawOnBlack = c.canDrawOnBlack;
    t.brushMode = c.brushMode;
    log.Clear();
    RunFill(c.fill, 0, 0, t);
    ExpectCanvas(c.canvas);
    EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
    EXPECT_EQ(Texts(), c.lines);
  }
}

// The mask-only threshold fill stops on any mask alpha but 0, the exact one only on 255.
TEST_F(FloodFillTest, MaskAlphaStopsTheMaskFillsDifferently) {
  Load({"WW", "WW"}, {"WW", "WW"});
  for (auto& b : t.maskPixels) b = 1;  // alpha 1: neither transparent nor opaque
  t.canDrawOnBlack = false;
  FloodFillTools::FloodFillMaskOnlyWithThreshold(0, 0, t);
  ExpectCanvas({"WW", "WW"});
  FloodFillTools::FloodFillMaskOnly(0, 0, t);
  ExpectCanvas({"RR", "RR"});
  ExpectLock({"##", "##"});
}

TEST_F(FloodFillTest, BlackSeedIsFilledWhenDrawingOnBlackIsAllowed) {
  Load({"KKW", "KWK"});
  t.canDrawOnBlack = true;
  FloodFillTools::FloodFill(0, 1, t);
  ExpectCanvas({"RRW", "RWK"});
  Load({"WW", "WW"}, {"KK", "KW"});
  FloodFillTools::FloodFillMaskOnly(0, 1, t);
  ExpectCanvas({"RR", "RW"});
}

// A seed pixel is painted only as the neighbour of an accepted pixel, so a lone pixel stays; the marking
// fills still leave a fresh lock mask, the others the old one.
TEST_F(FloodFillTest, LoneSeedIsNotPainted) {
  for (Fill fill : kPaintFills) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"GGG", "GWG", "GGG"}, {"KKK", "KTK", "KKK"});
    t.paintColor = kBlue;
    t.paintThreshold = 100;
    RunFill(fill, 1, 1, t);
    ExpectCanvas({"GGG", "GWG", "GGG"});
    if (fillref::Marks(fill)) {
      ExpectLock({"...", "...", "..."});
    } else {
      EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
    }
  }
}

TEST_F(FloodFillTest, RegionsTouchingAtACornerAreSeparate) {
  Load({"WWKK", "WWKK", "KKWW", "KKWW"});
  FloodFillTools::FloodFill(0, 3, t);
  ExpectCanvas({"RRKK", "RRKK", "KKWW", "KKWW"});
}

// Pixel (w - 1, y) sits next to (0, y + 1) in the buffer; the walk must not step from one to the other.
TEST_F(FloodFillTest, FillStopsAtTheCanvasBorder) {
  for (Fill fill : kPaintFills) {
    SCOPED_TRACE(LogLineOf(fill));
    Load({"WKK", "KWW"}, {"TKK", "KTT"});
    t.paintColor = kBlue;
    RunFill(fill, 1, 0, t);
    ExpectCanvas({"WKK", "KBB"});
    Load({"WWK", "KKK", "WWK"}, {"TTK", "KKK", "TTK"});
    t.paintColor = kBlue;
    RunFill(fill, 0, 2, t);
    ExpectCanvas({"BBK", "KKK", "WWK"});
  }
}

// Threshold 0 is the exact fill plus marks; the threshold is inclusive.
TEST_F(FloodFillTest, ThresholdFillComparesEachChannelInclusively) {
  Load({"WWLK", "WLLW"});
  t.paintThreshold = 0;
  FloodFillTools::FloodFillWithTreshold(0, 1, t);
  ExpectCanvas({"RRLK", "RLLW"});
  ExpectLock({"##..", "#..."});

  Load({"WWWW"});
  const std::uint8_t seed[4] = {100, 100, 100, 255};
  const std::uint8_t inside[4] = {110, 100, 100, 255}, outside[4] = {111, 100, 100, 255};
  const std::uint8_t* row[4] = {seed, inside, inside, outside};
  for (int x = 0; x < 4; ++x) std::copy(row[x], row[x] + 4, t.pixels.begin() + 4 * x);
  t.paintThreshold = 10;
  FloodFillTools::FloodFillWithTreshold(0, 0, t);
  EXPECT_EQ(fillref::Rgba(t.pixels, 8), "(255, 0, 0, 255)");
  EXPECT_EQ(fillref::Rgba(t.pixels, 12), "(111, 100, 100, 255)");
  ExpectLock({"###."});
}

// The mask decides the region; the canvas is painted there whatever it shows.
TEST_F(FloodFillTest, MaskFillPaintsTheCanvasOverTheMaskRegion) {
  Load({"WKBW", "GLWK", "WWWW"}, {"TTKT", "TTKT", "KKKT"});
  t.canDrawOnBlack = false;
  FloodFillTools::FloodFillMaskOnly(0, 2, t);
  ExpectCanvas({"RRBW", "RRWK", "WWWW"});
  ExpectLock({"##..", "##..", "...."});
}

// The automatic fill spreads over light pixels that are not yet of the paint colour and stops at dark ones.
TEST_F(FloodFillTest, AutoMaskFillSpreadsOverLightPixels) {
  Load({"GGGGGGG",
        "GWrWBWG",
        "GWWWBWG",
        "GGGGGGG"});
  t.paintColor = kBlue;
  FloodFillTools::FloodFillAutoMaskWithThreshold(1, 1, t);
  ExpectCanvas({"GGGGGGG",
                "GBBBBWG",
                "GBBBBWG",
                "GGGGGGG"});
  EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
}

// A dark seed that is not black is never painted itself, but every light area touching it is.
TEST_F(FloodFillTest, AutoMaskFillFromADarkSeedFillsTheAreasAroundIt) {
  Load({"WWGWW", "WWGWW", "GGGGG"});
  t.paintColor = kBlue;
  t.canDrawOnBlack = false;
  FloodFillTools::FloodFillAutoMaskWithThreshold(2, 1, t);
  ExpectCanvas({"BBGBB", "BBGBB", "GGGGG"});
}

// With the pattern brush the seed's own paint colour does not stop the automatic fill.
TEST_F(FloodFillTest, AutoMaskFillWithPatternStartsOnThePaintColour) {
  Load({"WWG", "RWG", "GGG"});
  t.brushMode = BrushProperties::Pattern;
  FloodFillTools::FloodFillAutoMaskWithThreshold(0, 1, t);
  ExpectCanvas({"RRG", "RRG", "GGG"});
}

TEST_F(FloodFillTest, FillsRefuseASeedOutsideTheCanvas) {
  const std::pair<int, int> seeds[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}};
  for (Fill fill : kPaintFills)
    for (auto [x, y] : seeds) {
      SCOPED_TRACE(std::string(LogLineOf(fill)) + " at " + std::to_string(x) + ", " + std::to_string(y));
      Load({"WWW", "WWW"}, {"TTT", "TTT"});
      log.Clear();
      RunFill(fill, x, y, t);
      ExpectCanvas({"WWW", "WWW"});
      EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(t.pixels.size(), 7));
      ASSERT_EQ(log.Lines().size(), 2u);
      EXPECT_EQ(log.Lines()[0].text, LogLineOf(fill));
      EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
      EXPECT_EQ(log.Lines()[1].text.rfind("TNC: ", 0), 0u);
    }
}

// A buffer shorter than the canvas would be read past its end: refused with a warning.
TEST_F(FloodFillTest, FillsRefuseBuffersSmallerThanTheCanvas) {
  for (Fill fill : kPaintFills)
    for (bool shortMask : {true, false}) {
      if (shortMask && !fillref::TestsMask(fill)) continue;
      SCOPED_TRACE(std::string(LogLineOf(fill)) + (shortMask ? ", short mask" : ", short canvas"));
      Load({"WWW", "WWW"}, {"TTT", "TTT"});
      if (shortMask)
        t.maskPixels.resize(t.maskPixels.size() - 4);
      else
        t.pixels.resize(t.pixels.size() - 1);
      const fillref::Bytes before = t.pixels;
      log.Clear();
      RunFill(fill, 0, 0, t);
      EXPECT_EQ(t.pixels, before);
      EXPECT_EQ(t.lockMaskPixels, fillref::Bytes(24, 7));
      ASSERT_EQ(log.Lines().size(), 2u);
      EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
      EXPECT_NE(log.Lines()[1].text.find(shortMask ? "maskPixels" : "pixels"), std::string::npos);
    }
}

TEST_F(FloodFillTest, EmptyCanvasIsRefused) {
  t.texWidth = 0;
  t.texHeight = 0;
  for (Fill fill : kPaintFills) RunFill(fill, 0, 0, t);
  EXPECT_TRUE(t.pixels.empty());
  EXPECT_EQ(log.Count("TNC: "), 5);
}

// A whole canvas of one colour: the long runs go through the four-pixel scans end to end.
TEST_F(FloodFillTest, FillCoversAWholeCanvas) {
  t.texWidth = 257;
  t.texHeight = 33;
  t.pixels.assign(4 * 257 * 33, 255);
  FloodFillTools::FloodFill(128, 16, t);
  for (std::size_t i = 0; i < t.pixels.size(); i += 4)
    ASSERT_EQ(fillref::Rgba(t.pixels, i), "(255, 0, 0, 255)") << "pixel " << i / 4;
}

class PaintFillMatchesBreadthFirst : public testing::TestWithParam<Fill> {};

TEST_P(PaintFillMatchesBreadthFirst, OnRandomPictures) {
  fillref::ExpectMatchesReference(GetParam(), 1000u + static_cast<unsigned>(GetParam()), 4000);
}

INSTANTIATE_TEST_SUITE_P(Fills, PaintFillMatchesBreadthFirst, testing::ValuesIn(kPaintFills),
                         [](const testing::TestParamInfo<Fill>& info) { return std::string(LogLineOf(info.param)); });

}  // namespace
