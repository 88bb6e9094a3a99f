/*
 * Checks the discs, rectangles, patterned brushes and brush lines of VectorBrushesTools pixel by
 * pixel. A test builds a BareCanvas, sets brush fields on canvas.paint, passes that object to a
 * static draw function and reads the pixels back, either one by one or against a copy taken
 * beforehand. The draw functions get their settings from the paint object, so the fields have to
 * be set before the call. The line tests compare a line with single discs or rectangles placed by
 * hand, so they show where stamps fall and lean on the other tests for the stamp's own shape.
 */
#include "paint/tools/VectorBrushesTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "paint/PaintFixture.h"

namespace {

using engine::Color32;
using paint_test::BareCanvas;
using Tinctor::Tools::VectorBrushesTools;

// The tests rely on two fixture defaults: a BareCanvas made without a colour is opaque white, and
// the paint colour is opaque red unless a test sets it.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

struct DiscCase {
  // Becomes the last part of the gtest name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int size, x, y;
  const char* grid;  // top row first
};

class DiscShape : public ::testing::TestWithParam<DiscCase> {};

// A pixel is painted when its squared distance from the centre is strictly less than the squared
// radius. With radius 2 the diagonal neighbour passes (1 + 1 < 4), but the pixel two steps along
// an axis does not (4 < 4 is false), which leaves a 3 x 3 block.
TEST_P(DiscShape, PaintsTheStrictDiscClippedWithoutWrapping) {
  const DiscCase& c = GetParam();
  BareCanvas canvas(6, 5);
  canvas.paint.brushSize = c.size;
  canvas.paint.useAdditiveColors = false;
  // A copy, not a reference: ChangedGrid needs the pixels as they were before the stroke. A stroke
  // in the background's own colour would not show as a change.
  const auto before = canvas.paint.pixels;
  VectorBrushesTools::DrawCircle(c.x, c.y, canvas.paint);
  EXPECT_EQ(canvas.ChangedGrid(before), c.grid);
}

// The grids have the highest y at the top, so a disc at (0, 0) appears in the bottom left. In the
// last case the centre lies two columns left of the canvas: column 0 has 4 + dy*dy < 9, so dy runs
// from -2 to 2 and all five rows are painted, while column 1 is already at distance 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscShape,
    ::testing::Values(DiscCase{"RadiusOneIsTheCentre", 1, 2, 2, "......\n......\n..#...\n......\n......\n"},
                      DiscCase{"RadiusZeroPaintsNothing", 0, 2, 2, "......\n......\n......\n......\n......\n"},
                      DiscCase{"NegativeRadiusPaintsNothing", -3, 2, 2, "......\n......\n......\n......\n......\n"},
                      DiscCase{"RadiusTwoIsAThreeByThreeBlock", 2, 2, 2, "......\n.###..\n.###..\n.###..\n......\n"},
                      // Radius 3 at the corner: only x >= 0, y >= 0 inside x*x + y*y < 9; nothing on the far side.
                      DiscCase{"CornerIsClippedNotWrapped", 3, 0, 0, "......\n......\n###...\n###...\n###...\n"},
                      DiscCase{"RightEdgeDoesNotSpillIntoTheNextRow", 2, 5, 2, "......\n....##\n....##\n....##\n......\n"},
                      DiscCase{"CentreOutsideStillPaintsTheInsidePart", 3, -2, 2, "#.....\n#.....\n#.....\n#.....\n#.....\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VectorBrushes, BlackCentreBlocksTheWholeDiscUnlessBlackIsAllowed) {
  struct Case {
    Color32 centre;
    bool canDrawOnBlack;
    bool paints;
  };
  // Only opaque black counts as black: the same colour with alpha 0, or with blue at 1, lets the
  // disc through even when canDrawOnBlack is false.
  for (const Case& c : {Case{{0, 0, 0, 255}, false, false}, Case{{0, 0, 0, 255}, true, true},
                        Case{{0, 0, 0, 0}, false, true}, Case{{0, 0, 1, 255}, false, true}}) {
    BareCanvas canvas(8, 8);
    canvas.Set(4, 4, c.centre);
    canvas.paint.brushSize = 3;
    canvas.paint.canDrawOnBlack = c.canDrawOnBlack;
    canvas.paint.useAdditiveColors = false;
    VectorBrushesTools::DrawCircle(4, 4, canvas.paint);
    // A neighbour of the centre is not black, yet the centre decides for the whole disc.
    EXPECT_EQ(canvas.At(5, 4) == kRed, c.paints) << paint_test::Describe(c.centre) << " " << c.canDrawOnBlack;
  }
}

// Each channel moves from the canvas value toward the paint by t = alpha / 255 * strength, held to
// 0..1, and the fraction is dropped. For the last case t = 51 / 255 = 0.2: red 0 + 100 * 0.2 = 20,
// blue 255 - 155 * 0.2 = 224, alpha 255 - 204 * 0.2 = 214.2, stored as 214. Blending is left at
// the fixture's default here, so these values also depend on it being on.
TEST(VectorBrushes, AdditiveDiscBlendsEveryChannelAndTruncates) {
  struct Case {
    Color32 color;
    float strength;
    Color32 expected;
  };
  for (const Case& c : {Case{{255, 0, 0, 255}, 0.5f, {127, 0, 127, 255}},
                        Case{{255, 0, 0, 0}, 0.5f, {0, 0, 255, 255}},      // paint alpha 0: t = 0
                        Case{{255, 0, 0, 255}, 3.0f, {255, 0, 0, 255}},    // t is clamped to 1
                        Case{{255, 0, 0, 255}, -1.0f, {0, 0, 255, 255}},   // and to 0
                        Case{{255, 255, 255, 0}, 1.0f, {0, 0, 255, 255}},  // alpha blends like a colour channel
                        Case{{100, 100, 100, 51}, 1.0f, {20, 20, 224, 214}}}) {
    BareCanvas canvas(4, 4, {0, 0, 255, 255});
    canvas.paint.brushSize = 1;
    canvas.paint.paintColor = c.color;
    canvas.paint.brushAlphaStrength = c.strength;
    VectorBrushesTools::DrawCircle(1, 1, canvas.paint);
    EXPECT_EQ(canvas.At(1, 1), c.expected) << paint_test::Describe(c.color) << " at " << c.strength << ": got "
                                           << paint_test::Describe(canvas.At(1, 1));
  }
}

TEST(VectorBrushes, LockAreaPassesOnlyWhereTheFirstLockByteIsExactlyOne) {
  BareCanvas canvas(4, 1);
  canvas.paint.useLockArea = true;
  canvas.paint.useAdditiveColors = false;
  // Radius 5 around x = 1 reaches all four pixels, so a pixel left white can only have been held
  // back by the lock mask.
  canvas.paint.brushSize = 5;
  // Pixel 0: first byte 1; pixel 1: 2; pixel 2: 255; pixel 3: 0 with the other three bytes 1.
  canvas.paint.lockMaskPixels = {1, 0, 0, 0, 2, 0, 0, 0, 255, 0, 0, 0, 0, 1, 1, 1};
  VectorBrushesTools::DrawCircle(1, 0, canvas.paint);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(1, 0), kWhite);
  EXPECT_EQ(canvas.At(2, 0), kWhite);
  EXPECT_EQ(canvas.At(3, 0), kWhite);

  // A lock mask shorter than the canvas blocks the pixels it does not cover.
  canvas.paint.lockMaskPixels = {1, 0, 0, 0};
  // Put back to white so that the red expected below must come from the second stroke and not from
  // the first.
  canvas.Set(0, 0, kWhite);
  VectorBrushesTools::DrawCircle(1, 0, canvas.paint);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(1, 0), kWhite);
}

TEST(VectorBrushes, RectangleCoversItsBoxIgnoringBlendLockAndBlack) {
  // Opaque black with canDrawOnBlack off would stop a disc at its centre, so the red box shows
  // that the rectangle does not look at that rule.
  BareCanvas canvas(16, 16, {0, 0, 0, 255});
  canvas.paint.customBrushWidth = 5;
  canvas.paint.customBrushHeight = 4;
  canvas.paint.useAdditiveColors = true;
  canvas.paint.useLockArea = true;  // with an empty lock mask, which would block every brush that honours it
  canvas.paint.canDrawOnBlack = false;
  const auto before = canvas.paint.pixels;
  VectorBrushesTools::DrawRectangle(10, 10, canvas.paint);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The box starts at the centre minus half the side in integer division and runs for the full
      // side. Width 5 gives 10 - 2 = 8 to 12; height 4 also starts at 8 but ends at 11, so an even
      // side reaches one pixel less on the high side.
      const bool inside = x >= 8 && x <= 12 && y >= 8 && y <= 11;
      EXPECT_EQ(canvas.At(x, y) == kRed, inside) << x << ", " << y;
    }

  // At the corner: clipped, nothing wraps into the other end of a row.
  canvas.paint.pixels = before;
  VectorBrushesTools::DrawRectangle(0, 0, canvas.paint);
  const std::string grid = canvas.ChangedGrid(before);
  // Around (0, 0) the box spans x -2..2 and y -2..1. Clipping leaves x 0..2 and y 0..1, which is 3
  // * 2 = 6 pixels.
  EXPECT_EQ(std::count(grid.begin(), grid.end(), '#'), 6);
  // A grid row is 16 characters and a newline, so the last 51 characters are the three lowest
  // rows, y = 2, 1 and 0.
  EXPECT_EQ(grid.substr(16 * 17 - 51), "................\n###.............\n###.............\n");
}

TEST(VectorBrushes, EmptyRectanglesPaintNothing) {
  // Either side at zero or below is enough to make the rectangle empty, even when the other side
  // is valid.
  for (auto [w, h] : {std::pair{0, 4}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{5, -1}}) {
    BareCanvas canvas(8, 8);
    canvas.paint.customBrushWidth = w;
    canvas.paint.customBrushHeight = h;
    const auto before = canvas.paint.pixels;
    VectorBrushesTools::DrawRectangle(4, 4, canvas.paint);
    EXPECT_EQ(canvas.paint.pixels, before) << w << " x " << h;
  }
}

TEST(VectorBrushes, PatternRectangleLogsOncePerCallEvenWhenEmpty) {
  BareCanvas canvas(8, 8);
  canvas.paint.customBrushWidth = 3;
  canvas.paint.customBrushHeight = 0;
  engine::LogCapture log;
  VectorBrushesTools::DrawPatternRectangle(4, 4, canvas.paint);
  canvas.paint.customBrushHeight = 2;
  VectorBrushesTools::DrawPatternRectangle(4, 4, canvas.paint);  // no tile: logs, paints nothing
  // Counts all captured lines, so a further message of any other kind would fail the test too.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "DrawPatternRectangle"));
  EXPECT_EQ(log.Count("DrawPatternRectangle"), 2);
}

// A 4 x 4 tile whose texel (x, y) is (x, y, 7, 255), stored column by column.
void SetColumnTile(Tinctor::Tinctor& paint, int size) {
  paint.customPatternWidth = paint.customPatternHeight = size;
  paint.patternBrushBytes.clear();
  // With x in the outer loop, texel (x, y) starts at byte (x * size + y) * 4; in a 4 x 4 tile
  // texel (2, 1) starts at byte 36. Swapping the loops would store the tile row by row and
  // exchange the first two channels of what gets painted.
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      paint.patternBrushBytes.insert(paint.patternBrushBytes.end(),
                                     {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
}

TEST(VectorBrushes, PatternIsAnchoredToCanvasCoordinates) {
  BareCanvas canvas(12, 12);
  SetColumnTile(canvas.paint, 4);
  canvas.paint.useAdditiveColors = false;
  canvas.paint.brushSize = 3;
  VectorBrushesTools::DrawPatternCircle(6, 5, canvas.paint);
  canvas.paint.customBrushWidth = canvas.paint.customBrushHeight = 2;
  VectorBrushesTools::DrawPatternRectangle(10, 10, canvas.paint);
  // The texel follows from the canvas position modulo the tile side, wherever the brush is
  // centred: (6, 5) shows texel (2, 1) and (8, 6) shows (0, 2). The first three points lie in the
  // disc, the last two are opposite corners of the 2 x 2 rectangle.
  for (auto [x, y] : {std::pair{6, 5}, std::pair{4, 4}, std::pair{8, 6}, std::pair{9, 9}, std::pair{10, 10}})
    EXPECT_EQ(canvas.At(x, y), (Color32{static_cast<std::uint8_t>(x % 4), static_cast<std::uint8_t>(y % 4), 7, 255}))
        << x << ", " << y;
}

TEST(VectorBrushes, PatternDiscBlendsByTheTexelAlpha) {
  BareCanvas canvas(4, 4, {0, 0, 0, 255});
  canvas.paint.customPatternWidth = canvas.paint.customPatternHeight = 1;
  canvas.paint.patternBrushBytes = {200, 100, 50, 102};  // alpha 102: t = 0.5 * 0.4
  canvas.paint.brushSize = 1;
  canvas.paint.brushAlphaStrength = 0.5f;
  VectorBrushesTools::DrawPatternCircle(1, 1, canvas.paint);
  // The texel takes the place of the paint colour. With t = 0.2 over opaque black, 200 becomes 40,
  // and alpha goes from 255 to 255 - 153 * 0.2 = 224.4, stored as 224.
  EXPECT_EQ(canvas.At(1, 1), (Color32{40, 20, 10, 224}));
}

TEST(VectorBrushes, EmptyOrUnusableTilePaintsNothing) {
  struct Case {
    int width, height;
    Tinctor::Bytes bytes;
  };
  // Covers no tile at all, a valid size without its bytes, and zero or negative sides with bytes
  // present. The sides matter on their own, because wrapping a coordinate with % by zero is
  // undefined in C++.
  for (const Case& c : {Case{0, 0, {}}, Case{4, 4, {}}, Case{0, 1, {1, 2, 3, 4}}, Case{-2, -2, {1, 2, 3, 4}}}) {
    BareCanvas canvas(8, 8);
    canvas.paint.customPatternWidth = c.width;
    canvas.paint.customPatternHeight = c.height;
    canvas.paint.patternBrushBytes = c.bytes;
    canvas.paint.brushSize = 3;
    canvas.paint.customBrushWidth = canvas.paint.customBrushHeight = 3;
    const auto before = canvas.paint.pixels;
    engine::LogCapture quiet;
    VectorBrushesTools::DrawPatternCircle(4, 4, canvas.paint);
    VectorBrushesTools::DrawPatternRectangle(4, 4, canvas.paint);
    VectorBrushesTools::DrawLineWithPattern({0, 0}, {7, 7}, canvas.paint);
    EXPECT_EQ(canvas.paint.pixels, before) << c.width << " x " << c.height;
  }
}

TEST(VectorBrushes, LineStampsOnItsCadence) {
  // brushSize 24: spacing 12, so the 13th visited point and every 13th after it; (0, 0) to (30, 0) gives 12, 25.
  BareCanvas line(40, 30), stamps(40, 30);
  for (auto* c : {&line, &stamps}) {
    c->paint.brushSize = 24;
    c->paint.brushAlphaStrength = 0.25f;  // blended, so that every extra or missing stamp shows in the bytes
  }
  // The line visits x = 0 to 30. After the stamps at 12 and 25 the next would fall on 38, past the
  // end, so two discs are the whole result.
  VectorBrushesTools::DrawLine({0, 0}, {30, 0}, line.paint);
  VectorBrushesTools::DrawCircle(12, 0, stamps.paint);
  VectorBrushesTools::DrawCircle(25, 0, stamps.paint);
  EXPECT_TRUE(paint_test::SameCanvas(line.paint.pixels, stamps.paint.pixels, 40));
}

TEST(VectorBrushes, SinglePointLineIsStampedOnlyWithSpacingZero) {
  // Spacing is half the size in integer division, and a stamp needs one visited point more than
  // the spacing. Size 1 gives 0, so the single point is enough; size 2 gives 1 and would need a
  // second point.
  for (auto [size, stamped] : {std::pair{1, true}, std::pair{2, false}, std::pair{24, false}}) {
    BareCanvas canvas(8, 8);
    canvas.paint.brushSize = size;
    canvas.paint.useAdditiveColors = false;
    // Both ends truncate toward zero to (3, 3).
    VectorBrushesTools::DrawLine({3.2f, 3.9f}, {3.7f, 3.1f}, canvas.paint);
    EXPECT_EQ(canvas.At(3, 3) == kRed, stamped) << size;
  }
}

TEST(VectorBrushes, RectangleLineSpacesByTheSmallerHalfSide) {
  struct Case {
    int width, height;
    std::vector<int> stamps;  // diagonal points (i, i) that get a rectangle
  };
  // Halves 0 and 0: every point; halves 1 and 1, or 1 and 4: every second point (the smaller half decides).
  for (const Case& c : {Case{1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{2, 2, {1, 3, 5, 7, 9}},
                        Case{2, 9, {1, 3, 5, 7, 9}}, Case{9, 2, {1, 3, 5, 7, 9}}, Case{4, 6, {2, 5, 8}}}) {
    BareCanvas line(14, 14), stamps(14, 14);
    for (auto* canvas : {&line, &stamps}) {
      canvas->paint.customBrushWidth = c.width;
      canvas->paint.customBrushHeight = c.height;
    }
    VectorBrushesTools::DrawLineWithVectorBrush({0, 0}, {9, 9}, line.paint);
    for (int i : c.stamps) VectorBrushesTools::DrawRectangle(i, i, stamps.paint);
    // Both grids are taken against a fresh white canvas, so this compares which pixels were
    // covered. That is enough for rectangles, which do not blend, so overlapping stamps leave no
    // trace in the colour.
    EXPECT_EQ(line.ChangedGrid(BareCanvas(14, 14).paint.pixels), stamps.ChangedGrid(BareCanvas(14, 14).paint.pixels))
        << c.width << " x " << c.height;
  }
}

TEST(VectorBrushes, ShortPixelBufferPaintsNothing) {
  BareCanvas canvas(8, 8);
  // Ten bytes would hold pixel (0, 0) in full, while an 8 x 8 canvas needs 256. Nothing may be
  // painted even there: a buffer too short for the canvas rules out the whole stroke, not just the
  // pixels beyond its end.
  canvas.paint.pixels.resize(10);
  const auto before = canvas.paint.pixels;
  canvas.paint.customBrushWidth = canvas.paint.customBrushHeight = 3;
  VectorBrushesTools::DrawCircle(0, 0, canvas.paint);
  VectorBrushesTools::DrawRectangle(0, 0, canvas.paint);
  VectorBrushesTools::DrawLine({0, 0}, {7, 7}, canvas.paint);
  EXPECT_EQ(canvas.paint.pixels, before);
}

}  // namespace
