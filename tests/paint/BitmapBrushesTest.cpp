/*
 * Checks which pixels the bitmap brushes change and what colour they leave, by painting on small
 * canvases and reading the result back. Single stamps come first: clipping at the edges, blending,
 * protection of black, the lock area and tile lookup. Lines follow, which either repeat the stamp
 * along a path or fill spans of a given thickness, and then input that must paint nothing. The
 * brush and the switches live in the canvas's paint object, so a test sets them before it draws.
 * Expected grids list the top row first, while y counts upwards.
 */
#include "paint/tools/BitmapBrushesTools.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "paint/PaintFixture.h"

namespace {

using engine::Color32;
using paint_test::BareCanvas;
using Tinctor::BrushProperties;
using Tinctor::Tools::BitmapBrushesTools;

// The colour of a canvas created without a fill; several tests take a pixel that still has it as
// unpainted.
constexpr Color32 kWhite{255, 255, 255, 255};
// What a one-texel brush leaves in the line tests. They set no paint colour, so they depend on the
// one the canvas starts with.
constexpr Color32 kRed{255, 0, 0, 255};

// Texel (k, i) of a w x h brush is (10 * k + i + 1, 0, 0, 255): its red byte names it.
void NamedBrush(BareCanvas& canvas, int w, int h) {
  // Texels are stored row by row, so texel (k, i) is entry i * w + k. Names stay distinct while
  // the brush has at most ten rows and the sum fits in a byte.
  std::vector<Color32> texels;
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) texels.push_back({static_cast<std::uint8_t>(10 * k + i + 1), 0, 0, 255});
  canvas.SetBrush(w, h, texels);
}

TEST(BitmapBrushes, StampAtTheCornerLandsOnlyTheTexelsInsideTheCanvas) {
  BareCanvas canvas(4, 4);
  NamedBrush(canvas, 3, 3);
  canvas.paint.brushMode = BrushProperties::Simple;
  canvas.paint.useAdditiveColors = false;
  const auto before = canvas.paint.pixels;
  BitmapBrushesTools::DrawCustomBrush2(0, 0, canvas.paint);
  // Texel (k, i) lands on (k - 1, i - 1): only k, i >= 1 are on the canvas.
  EXPECT_EQ(canvas.ChangedGrid(before), "....\n....\n##..\n##..\n");
  // Pixel (0, 0) takes texel (1, 1), named 10 * 1 + 1 + 1 = 12: clipping drops the outside texels
  // without shifting the others.
  EXPECT_EQ(canvas.At(0, 0).r, 12);
  EXPECT_EQ(canvas.At(1, 0).r, 22);
  EXPECT_EQ(canvas.At(0, 1).r, 13);
  EXPECT_EQ(canvas.At(1, 1).r, 23);
}

TEST(BitmapBrushes, EvenBrushReachesFurtherLeftAndDown) {
  BareCanvas canvas(8, 8);
  NamedBrush(canvas, 4, 2);
  canvas.paint.brushMode = BrushProperties::Simple;
  canvas.paint.useAdditiveColors = false;
  const auto before = canvas.paint.pixels;
  // Half of each side is taken off the centre, so columns start at 4 - 4 / 2 = 2 and rows at 4 - 2
  // / 2 = 3. The stamp covers x 2 to 5 and y 3 to 4, and its first texel lands on (2, 3).
  BitmapBrushesTools::DrawCustomBrush2(4, 4, canvas.paint);
  EXPECT_EQ(canvas.ChangedGrid(before), "........\n........\n........\n..####..\n..####..\n........\n........\n........\n");
  EXPECT_EQ(canvas.At(2, 3).r, 1);
}

TEST(BitmapBrushes, TransparentTexelsNeverPaintAndClearWritesTheClearColour) {
  for (BrushProperties mode :
       {BrushProperties::Clear, BrushProperties::Default, BrushProperties::Simple, BrushProperties::Pattern}) {
    for (bool additive : {false, true}) {
      BareCanvas canvas(2, 1, {9, 9, 9, 9});
      // Both texels have the same colour and differ only in alpha, so alpha alone decides which of
      // the two pixels changes. The stamp at x = 1 starts at 1 - 2 / 2 = 0 and puts the
      // transparent texel on pixel 0.
      canvas.SetBrush(2, 1, {{50, 60, 70, 0}, {50, 60, 70, 200}});
      canvas.paint.brushMode = mode;
      canvas.paint.useAdditiveColors = additive;
      canvas.paint.clearColor = {1, 2, 3, 4};
      canvas.paint.customPatternWidth = canvas.paint.customPatternHeight = 1;
      // A 1 x 1 tile gives the same texel at any canvas position, so the pattern mode needs no
      // position arithmetic here.
      canvas.paint.patternBrushBytes = {5, 6, 7, 8};
      BitmapBrushesTools::DrawCustomBrush2(1, 0, canvas.paint);
      EXPECT_EQ(canvas.At(0, 0), (Color32{9, 9, 9, 9})) << static_cast<int>(mode) << " " << additive;
      EXPECT_NE(canvas.At(1, 0), (Color32{9, 9, 9, 9})) << static_cast<int>(mode) << " " << additive;
      // The exact clear colour is expected only when overwriting; with additive colours the test
      // asks just that the pixel changed.
      if (mode == BrushProperties::Clear && !additive) {
        EXPECT_EQ(canvas.At(1, 0), (Color32{1, 2, 3, 4}));
      }
    }
  }
}

TEST(BitmapBrushes, SourceColourAndBlendWeightFollowTheModeAndSwitches) {
  struct Case {
    const char* name;
    BrushProperties mode;
    bool additive, brushAlpha;
    float strength;
    Color32 paint, texel, expected;
  };
  // Over opaque black a blended colour channel is simply source times weight. A texel alpha of 51
  // is a weight of 51 / 255 = 0.2, so white paint gives 51, where the strength of 0.1 would have
  // given about 25 at most.
  const Color32 under{0, 0, 0, 255};
  const Case cases[] = {
      // The texel's alpha is the weight; the strength factor is not applied.
      {"BrushAlphaIgnoresStrength", BrushProperties::Default, true, true, 0.1f, {255, 255, 255, 255},
       {9, 9, 9, 51}, {51, 51, 51, 255}},
      {"StrengthTimesPaintAlpha", BrushProperties::Default, true, false, 0.5f, {255, 0, 0, 255},
       {9, 9, 9, 51}, {127, 0, 0, 255}},
      {"SimpleBlendsTheTexelsOwnColour", BrushProperties::Simple, true, true, 1.0f, {255, 0, 0, 255},
       {100, 200, 50, 51}, {20, 40, 10, 214}},
      {"OverwriteIgnoresBrushAlpha", BrushProperties::Simple, false, true, 1.0f, {255, 0, 0, 255},
       {100, 200, 50, 51}, {100, 200, 50, 51}},
      {"OtherModesLeaveThePixel", static_cast<BrushProperties>(9), false, false, 1.0f, {255, 0, 0, 255},
       {100, 200, 50, 51}, {0, 0, 0, 255}},
  };
  // The simple blend also mixes alpha: 255 * 0.8 + 51 * 0.2 = 214.2, stored as 214. In the
  // strength case 255 * 0.5 = 127.5 is stored as 127, so results are truncated.
  for (const Case& c : cases) {
    BareCanvas canvas(1, 1, under);
    canvas.SetBrush(1, 1, {c.texel});
    canvas.paint.brushMode = c.mode;
    canvas.paint.useAdditiveColors = c.additive;
    canvas.paint.useCustomBrushAlpha = c.brushAlpha;
    canvas.paint.brushAlphaStrength = c.strength;
    canvas.paint.paintColor = c.paint;
    BitmapBrushesTools::DrawCustomBrush2(0, 0, canvas.paint);
    EXPECT_EQ(canvas.At(0, 0), c.expected) << c.name << ": got " << paint_test::Describe(canvas.At(0, 0));
  }
}

TEST(BitmapBrushes, BlackTargetsAndTheMaskImageBlockOnlyWhileBlackIsProtected) {
  struct Case {
    bool canDrawOnBlack, maskOnly;
    const char* painted;  // pixels 0..3: black, white under an opaque mask pixel, white, transparent black
  };
  for (const Case& c : {Case{true, true, "####"}, Case{true, false, "####"}, Case{false, false, ".###"},
                        Case{false, true, "..##"}}) {
    BareCanvas canvas(4, 1);
    canvas.Set(0, 0, {0, 0, 0, 255});
    canvas.Set(3, 0, {0, 0, 0, 0});
    // Only the alpha byte of a mask pixel counts. Pixel 1 has alpha 1 and blocks, while pixel 2
    // has colour 9, 9, 9 with alpha 0 and does not.
    canvas.paint.maskPixels = {0, 0, 0, 0, 0, 0, 0, 1, 9, 9, 9, 0, 0, 0, 0, 0};
    canvas.SetBrush(4, 1, std::vector<Color32>(4, {1, 1, 1, 255}));
    canvas.paint.brushMode = BrushProperties::Simple;
    canvas.paint.useAdditiveColors = false;
    canvas.paint.canDrawOnBlack = c.canDrawOnBlack;
    canvas.paint.useMaskLayerOnly = c.maskOnly;
    // The stamp covers pixels 0 to 3. Transparent black at pixel 3 is painted in each case, so the
    // protection applies to opaque black and not to the colour channels alone.
    BitmapBrushesTools::DrawCustomBrush2(2, 0, canvas.paint);
    std::string painted;
    for (int x = 0; x < 4; ++x) painted += canvas.At(x, 0) == Color32{1, 1, 1, 255} ? '#' : '.';
    EXPECT_EQ(painted, c.painted) << c.canDrawOnBlack << " " << c.maskOnly;
  }
}

TEST(BitmapBrushes, LockAreaAndShortBuffersAreRespectedInTheWideLoop) {
  // 12 texels in a row, so that the four-at-a-time loop runs; the lock mask lets every third pixel through
  // and ends after pixel 9, and the brush bytes end after texel 10.
  BareCanvas canvas(12, 1);
  // Eleven texels for a declared width of 12: the last one has no bytes and must be skipped, not
  // read past the end.
  canvas.SetBrush(12, 1, std::vector<Color32>(11, {1, 1, 1, 255}));
  canvas.paint.brushMode = BrushProperties::Simple;
  canvas.paint.useAdditiveColors = false;
  canvas.paint.useLockArea = true;
  canvas.paint.lockMaskPixels.assign(4 * 10, 0);
  // Setting the first byte of a lock pixel is enough to open it. Pixels 0, 3, 6 and 9 are open; 10
  // and 11 lie past the end of the mask and count as locked.
  for (int x = 0; x < 10; x += 3) canvas.paint.lockMaskPixels[4 * x] = 1;
  BitmapBrushesTools::DrawCustomBrush2(6, 0, canvas.paint);
  std::string painted;
  for (int x = 0; x < 12; ++x) painted += canvas.At(x, 0) == kWhite ? '.' : '#';
  EXPECT_EQ(painted, "#..#..#..#..");

  canvas.paint.useLockArea = false;
  // With the lock off, the brush bytes are the only limit left, so pixels 0 to 10 are painted and
  // 11 stays white.
  BitmapBrushesTools::DrawCustomBrush2(6, 0, canvas.paint);
  painted.clear();
  for (int x = 0; x < 12; ++x) painted += canvas.At(x, 0) == kWhite ? '.' : '#';
  EXPECT_EQ(painted, "###########.");
}

TEST(BitmapBrushes, PatternModeLooksUpTheTileByCanvasPosition) {
  BareCanvas canvas(80, 8);
  canvas.SetBrush(1, 1, {{0, 0, 0, 255}});
  canvas.paint.brushMode = BrushProperties::Pattern;
  canvas.paint.useAdditiveColors = false;
  canvas.paint.customPatternWidth = canvas.paint.customPatternHeight = 64;
  canvas.paint.patternBrushBytes.assign(4 * 64 * 64, 0);
  // Column 6, row 5 is byte 4 * (6 * 64 + 5) = 1556.
  const std::uint8_t marker[4] = {11, 22, 33, 44};
  std::copy(marker, marker + 4, canvas.paint.patternBrushBytes.begin() + 1556);
  // Column 70 wraps to 70 - 64 = 6 and row 5 stays. The rest of the tile is zero, so a wrong
  // lookup cannot return the marker.
  BitmapBrushesTools::DrawCustomBrush2(70, 5, canvas.paint);
  EXPECT_EQ(canvas.At(70, 5), (Color32{11, 22, 33, 44}));
}

TEST(BitmapBrushes, BrushStampRowsWrapByTheTileHeight) {
  // A 2 wide, 3 high tile: rows wrap by 3 for the stamp but by 2 (the width) for the pattern disc.
  BareCanvas canvas(4, 4);
  canvas.paint.customPatternWidth = 2;
  canvas.paint.customPatternHeight = 3;
  canvas.paint.patternBrushBytes.clear();
  // Each texel's red byte is its index in the tile, so the red of a painted pixel tells which
  // texel was looked up.
  for (std::uint8_t b = 0; b < 6; ++b) canvas.paint.patternBrushBytes.insert(canvas.paint.patternBrushBytes.end(), {b, 0, 0, 255});
  canvas.SetBrush(1, 1, {{0, 0, 0, 255}});
  canvas.paint.brushMode = BrushProperties::Pattern;
  canvas.paint.useAdditiveColors = false;
  // Pixel (0, 2): stamp u = 0, v = 2, texel 2; disc u = 0, v = 0, texel 0.
  BitmapBrushesTools::DrawCustomBrush2(0, 2, canvas.paint);
  EXPECT_EQ(canvas.At(0, 2).r, 2);
  // Drawn over the stamp's pixel, which holds 2, so a red of 0 also proves that the disc repainted
  // it.
  BitmapBrushesTools::DrawPatternCircle(0, 2, canvas.paint.patternBrushBytes, 1, canvas.paint);
  EXPECT_EQ(canvas.At(0, 2).r, 0);
  // Pixel (1, 0): both give u = 1, v = 0, index (0 + 1 * 2) * 4: texel 2.
  BitmapBrushesTools::DrawCustomBrush2(1, 0, canvas.paint);
  EXPECT_EQ(canvas.At(1, 0).r, 2);
}

// Where the stamps of a line fall: a one-texel brush marks each stamp's pixel.
std::string StampsAlongRow(BareCanvas& canvas, int row) {
  std::string out;
  for (int x = 0; x < canvas.paint.texWidth; ++x) out += canvas.At(x, row) == kRed ? '#' : '.';
  return out;
}

TEST(BitmapBrushes, DenseLineStampsEverySeventhPointForBrushSize24) {
  BareCanvas canvas(24, 1);
  canvas.SetBrush(1, 1, {{0, 0, 0, 255}});
  canvas.paint.useAdditiveColors = false;
  canvas.paint.brushSize = 24;
  BitmapBrushesTools::DrawLineWithBrush({0, 0}, {20, 0}, canvas.paint);
  // The line has the points x = 0 to 20. The seventh, fourteenth and twenty-first are x = 6, 13
  // and 20, so the start itself gets no stamp.
  EXPECT_EQ(StampsAlongRow(canvas, 0), "......#......#......#...");
}

TEST(BitmapBrushes, StampLineStopsShortOfTheEnd) {
  BareCanvas canvas(52, 1);
  canvas.SetBrush(1, 1, {{0, 0, 0, 255}});
  // The spacing comes from this texture, whereas the stamped texels come from the brush bytes.
  // That lets a 10 wide brush leave one-pixel marks.
  canvas.paint.customBrush = std::make_shared<engine::Texture2D>(10, 10);  // only its width is read
  canvas.paint.useAdditiveColors = false;
  BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {50, 0}, canvas.paint);
  // Stamps fall at x = 10, 21 and 32. Neither the start nor the last 18 units before the end at 50
  // get one.
  EXPECT_EQ(StampsAlongRow(canvas, 0), "..........#..........#..........#...................");

  // An end 0.9 widths away or nearer stamps nothing.
  BareCanvas near(52, 1);
  near.SetBrush(1, 1, {{0, 0, 0, 255}});
  near.paint.customBrush = canvas.paint.customBrush;
  near.paint.useAdditiveColors = false;
  BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {8.9f, 0}, near.paint);
  EXPECT_EQ(StampsAlongRow(near, 0).find('#'), std::string::npos);
}

TEST(BitmapBrushes, ThickLinePaintsSpansButNotItsEnds) {
  BareCanvas canvas(12, 14);
  const auto before = canvas.paint.pixels;
  // Thickness 4 around y = 10 covers rows 8 to 11, two below the centre and one above. The end
  // columns 0 and 10 stay blank, which leaves x 1 to 9.
  BitmapBrushesTools::DrawLineBrush({0, 10}, {10, 10}, 4, false, {}, canvas.paint);
  std::string expected;
  for (int y = 13; y >= 0; --y) expected += (y >= 8 && y <= 11) ? ".#########..\n" : "............\n";
  EXPECT_EQ(canvas.ChangedGrid(before), expected);

  // Ends at most one pixel apart along the main direction paint nothing.
  for (auto [a, b] : {std::pair{engine::Vector2{3, 3}, engine::Vector2{4, 4}}, std::pair{engine::Vector2{5, 5}, engine::Vector2{5, 5}},
                      std::pair{engine::Vector2{5, 2}, engine::Vector2{5.9f, 3.9f}}}) {
    BareCanvas other(12, 14);
    BitmapBrushesTools::DrawLineBrush(a, b, 6, false, {}, other.paint);
    // The untouched copy from the first canvas serves here too, since both have the same size and
    // fill. The last pair is 1.9 apart in y but spans only pixel rows 2 to 3.
    EXPECT_EQ(other.paint.pixels, before);
  }
}

TEST(BitmapBrushes, ThickLineWithAPatternTakesTheTileTexels) {
  BareCanvas canvas(8, 8);
  canvas.paint.customPatternWidth = canvas.paint.customPatternHeight = 2;
  const Tinctor::Bytes tile = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};  // (0,0) (0,1) (1,0) (1,1)
  BitmapBrushesTools::DrawLineBrush({2, 0}, {2, 7}, 1, true, tile, canvas.paint);
  // Column 2 wraps to tile column 0, whose rows hold 1 and 2. Even y therefore gives 1 and odd y
  // gives 2.
  for (int y = 1; y <= 6; ++y) EXPECT_EQ(canvas.At(2, y).r, 1 + (y % 2)) << y;
  EXPECT_EQ(canvas.At(2, 0), kWhite);
  EXPECT_EQ(canvas.At(2, 7), kWhite);
}

TEST(BitmapBrushes, EmptyBrushesAndTilesPaintNothing) {
  struct Case {
    const char* name;
    int w, h;
    size_t brushBytes;
    BrushProperties mode;
    int tileW, tileH;
    size_t tileBytes;
  };
  // A 3 x 3 brush needs 3 * 3 * 4 = 36 bytes, so the size cases carry a full buffer and the byte
  // cases a valid size. Each case is thus empty for one reason at a time, apart from EmptyTile.
  for (const Case& c : {Case{"NoBrushBytes", 3, 3, 0, BrushProperties::Default, 1, 1, 4},
                        Case{"ZeroWidth", 0, 3, 36, BrushProperties::Default, 1, 1, 4},
                        Case{"NegativeHeight", 3, -3, 36, BrushProperties::Default, 1, 1, 4},
                        Case{"EmptyTile", 3, 3, 36, BrushProperties::Pattern, 0, 0, 0},
                        Case{"TileOfHeightZero", 3, 3, 36, BrushProperties::Pattern, 2, 0, 16},
                        Case{"TileBytesMissing", 3, 3, 36, BrushProperties::Pattern, 4, 4, 0}}) {
    BareCanvas canvas(8, 8);
    // The fields are set one by one because the sizes and the buffer lengths are meant to
    // disagree.
    canvas.paint.customBrushWidth = c.w;
    canvas.paint.customBrushHeight = c.h;
    canvas.paint.customBrushBytes.assign(c.brushBytes, 255);
    canvas.paint.brushMode = c.mode;
    canvas.paint.customPatternWidth = c.tileW;
    canvas.paint.customPatternHeight = c.tileH;
    canvas.paint.patternBrushBytes.assign(c.tileBytes, 7);
    canvas.paint.brushSize = 3;
    const auto before = canvas.paint.pixels;
    BitmapBrushesTools::DrawCustomBrush2(4, 4, canvas.paint);
    BitmapBrushesTools::DrawLineWithBrush({0, 0}, {7, 7}, canvas.paint);
    BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {7, 7}, canvas.paint);
    if (c.mode == BrushProperties::Pattern) {
      // The disc wraps rows by the width too, so a tile of height 0 alone does not stop it.
      if (c.tileW == 0 || c.tileBytes == 0) BitmapBrushesTools::DrawPatternCircle(4, 4, canvas.paint.patternBrushBytes, 3, canvas.paint);
      BitmapBrushesTools::DrawLineBrush({0, 4}, {7, 4}, 3, true, canvas.paint.patternBrushBytes, canvas.paint);
    }
    EXPECT_EQ(canvas.paint.pixels, before) << c.name;
  }
}

TEST(BitmapBrushes, PositionsThatAreNotFiniteDrawNoLine) {
  BareCanvas canvas(8, 8);
  // A usable brush, so that an empty one is not what keeps the dense line from painting.
  canvas.SetBrush(1, 1, {{0, 0, 0, 255}});
  const auto before = canvas.paint.pixels;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The three line functions each get one bad coordinate, at the start or at the end.
  BitmapBrushesTools::DrawLineWithBrush({nan, 0}, {5, 5}, canvas.paint);
  BitmapBrushesTools::DrawStampLineWithBrush({0, 0}, {inf, 5}, canvas.paint);
  BitmapBrushesTools::DrawLineBrush({0, 0}, {5, -inf}, 4, false, {}, canvas.paint);
  EXPECT_EQ(canvas.paint.pixels, before);
}

}  // namespace
