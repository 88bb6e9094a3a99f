/*
 * Checks how the brush setters turn images, colours and switches into the fields and byte buffers
 * that the paint object keeps. Brush images are stored row by row and pattern tiles column by
 * column; both are truncated to bytes, while the paint colour is rounded. Tests often preset a
 * field to the opposite of what they expect, to tell a setter that writes it from one that leaves
 * it alone. Calls on one object build on each other: a reader given no image leaves the buffers of
 * the previous call in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "paint/PaintFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using paint_test::MakeTexture;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;

// Pixel (x, y) of the image is (x, y, 100, 255).
std::shared_ptr<engine::Texture2D> CoordinateImage(int w, int h) {
  // Red and green give a texel's own position, so a byte read from a buffer shows which pixel it
  // came from. Coordinates fit a byte for images up to 256 pixels a side.
  return MakeTexture(w, h, [](int x, int y) {
    return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 100, 255};
  });
}

// The buffer holds 64 * 48 * 4 = 12288 bytes, and the brush size follows the image's width, not
// its height. Line painting is switched on beforehand to show that the setter turns it off.
TEST(BrushConfig, BitmapBrushReadsTheImageRowByRow) {
  Tinctor::Tinctor paint;
  paint.drawMode = DrawMode::Stamp;
  paint.isLinePaint = true;
  auto image = CoordinateImage(64, 48);
  EXPECT_TRUE(paint.SetBitmapBrush(image, BrushProperties::Simple, false, false, Color{0.2f, 1.3f, -0.1f, 0.5f}, false,
                                   false, nullptr));
  EXPECT_EQ(paint.customBrush, image);
  EXPECT_EQ(paint.brushSize, 64);
  EXPECT_EQ(paint.customBrushWidth, 64);
  EXPECT_EQ(paint.customBrushHeight, 48);
  EXPECT_EQ(paint.customBrushWidthHalf, 32);
  ASSERT_EQ(paint.customBrushBytes.size(), 12288u);
  EXPECT_EQ((Color32{paint.customBrushBytes[0], paint.customBrushBytes[1], paint.customBrushBytes[2],
                     paint.customBrushBytes[3]}),
            (Color32{0, 0, 100, 255}));
  // Pixel (5, 3) at byte 4 * (3 * 64 + 5).
  EXPECT_EQ(paint.customBrushBytes[4 * (3 * 64 + 5)], 5);
  EXPECT_EQ(paint.customBrushBytes[4 * (3 * 64 + 5) + 1], 3);
  EXPECT_EQ(paint.brushMode, BrushProperties::Simple);
  EXPECT_FALSE(paint.useAdditiveColors);
  EXPECT_FALSE(paint.canDrawOnBlack);
  EXPECT_FALSE(paint.useCustomBrushAlpha);
  // Colours are clamped and rounded: 0.2 -> 51, 1.3 -> 255, -0.1 -> 0, 0.5 -> 128.
  EXPECT_EQ(paint.paintColor, (Color32{51, 255, 0, 128}));
  EXPECT_FALSE(paint.isLinePaint);
  EXPECT_EQ(paint.drawMode, DrawMode::Stamp);  // the caller chooses the draw mode
}

TEST(BrushConfig, OneArgumentSetsAllThreeLockSwitches) {
  for (bool locks : {true, false}) {
    Tinctor::Tinctor paint;
    // Each switch starts as the opposite of the argument, so one that the setter missed would fail
    // in both rounds.
    paint.useLockArea = paint.useMaskLayerOnly = paint.useThreshold = !locks;
    paint.SetBitmapBrush(CoordinateImage(2, 2), BrushProperties::Default, true, true, Color::White(), locks, true,
                         nullptr);
    EXPECT_EQ(paint.useLockArea, locks);
    EXPECT_EQ(paint.useMaskLayerOnly, locks);
    EXPECT_EQ(paint.useThreshold, locks);
  }
}

// The same values go in as texels and as paint colour: 0.5 * 255 = 127.5 becomes 127 in the
// buffers but 128 in the colour, and 0.999 * 255 = 254.7 becomes 254 against 255.
TEST(BrushConfig, TexelsAreTruncatedWhereColoursAreRounded) {
  Tinctor::Tinctor paint;
  auto image = std::make_shared<engine::Texture2D>(1, 1);
  image->SetPixels({Color{0.5f, 0.999f, 1.0f, 0.2f}});
  paint.SetBitmapBrush(image, BrushProperties::Default, true, true, Color{0.5f, 0.999f, 1.0f, 0.2f}, false, true,
                       image);
  const Tinctor::Bytes truncated = {127, 254, 255, 51};
  EXPECT_EQ(paint.customBrushBytes, truncated);
  // The tile is read although the brush mode is Default, so passing a pattern fills its buffer
  // without selecting the pattern mode.
  EXPECT_EQ(paint.patternBrushBytes, truncated);
  EXPECT_EQ(paint.paintColor, (Color32{128, 255, 255, 51}));
}

TEST(BrushConfig, PatternTileIsStoredColumnByColumn) {
  Tinctor::Tinctor paint;
  // a (0,0), b (1,0), c (0,1), d (1,1) is stored a, c, b, d.
  auto tile = MakeTexture(2, 2, [](int x, int y) { return Color32{static_cast<std::uint8_t>('a' + x + 2 * y), 0, 0, 255}; });
  // Stepping through y first puts c (0, 1) ahead of b (1, 0), the reverse of the row order used
  // for brush images.
  paint.ReadCurrentCustomPattern(tile);
  EXPECT_EQ(paint.pattenTexture, tile);
  ASSERT_EQ(paint.patternBrushBytes.size(), 16u);
  EXPECT_EQ(std::string({char(paint.patternBrushBytes[0]), char(paint.patternBrushBytes[4]),
                         char(paint.patternBrushBytes[8]), char(paint.patternBrushBytes[12])}),
            "acbd");

  // A 3 x 2 tile: pixel (x, y) at byte 4 * (x * 2 + y).
  paint.ReadCurrentCustomPattern(CoordinateImage(3, 2));
  // A tile that is not square shows that the stride is the height: pixel (2, 1) is at byte 4 * (2
  // * 2 + 1) = 20. With the width as stride it would be elsewhere.
  EXPECT_EQ(paint.customPatternWidth, 3);
  EXPECT_EQ(paint.customPatternHeight, 2);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(paint.patternBrushBytes[4 * (x * 2 + y)], x);
      EXPECT_EQ(paint.patternBrushBytes[4 * (x * 2 + y) + 1], y);
    }
}

TEST(BrushConfig, ReadersWithoutAnImageKeepThePreviousBuffers) {
  Tinctor::Tinctor paint;
  paint.SetBitmapBrush(CoordinateImage(3, 3), BrushProperties::Default, true, true, Color::White(), false, true,
                       CoordinateImage(2, 2));
  // Copies, not references, so the later comparisons are with the state before the readers run.
  const auto brush = paint.customBrushBytes, tile = paint.patternBrushBytes;
  paint.ReadCurrentCustomPattern(nullptr);
  EXPECT_EQ(paint.patternBrushBytes, tile);
  EXPECT_EQ(paint.customPatternWidth, 2);
  // Dropping the image does not drop its bytes; the reader finds no image and leaves both the
  // buffer and the size as they were.
  paint.customBrush.reset();
  paint.ReadCurrentCustomBrush();
  EXPECT_EQ(paint.customBrushBytes, brush);
  EXPECT_EQ(paint.customBrushWidth, 3);

  // A bitmap brush without an image is logged and keeps the previous brush; the other settings still apply.
  engine::LogCapture log;
  // The image was reset above and is put back, so the setter starts with a brush in place and is
  // given null.
  paint.customBrush = CoordinateImage(3, 3);
  paint.SetBitmapBrush(nullptr, BrushProperties::Simple, false, true, Color::White(), false, true, nullptr);
  EXPECT_EQ(log.Count("SetBitmapBrush"), 1);
  EXPECT_EQ(paint.brushSize, 3);
  EXPECT_EQ(paint.customBrushBytes, brush);
  EXPECT_EQ(paint.brushMode, BrushProperties::Simple);
}

// The arguments 32 and 128 end up as height 32 and width 128, and the brush size takes the first
// of them. Code that sets a rectangular brush has to allow for this order.
TEST(BrushConfig, VectorBrushSwapsWidthAndHeight) {
  Tinctor::Tinctor paint;
  paint.useMaskLayerOnly = paint.useThreshold = true;
  paint.isLinePaint = true;
  EXPECT_TRUE(paint.SetVectorBrush(VectorBrush::Rectangular, 32, 128, Color{0, 0, 1, 1}, nullptr, false, false, true,
                                   false));
  EXPECT_EQ(paint.vectorBrushType, VectorBrush::Rectangular);
  EXPECT_EQ(paint.drawMode, DrawMode::Default);
  EXPECT_EQ(paint.brushMode, BrushProperties::Default);
  EXPECT_EQ(paint.brushSize, 32);
  EXPECT_EQ(paint.customBrushWidth, 128);
  EXPECT_EQ(paint.customBrushHeight, 32);
  EXPECT_EQ(paint.paintColor, (Color32{0, 0, 255, 255}));
  EXPECT_FALSE(paint.useAdditiveColors);
  EXPECT_FALSE(paint.canDrawOnBlack);
  EXPECT_TRUE(paint.useLockArea);
  EXPECT_FALSE(paint.useCustomBrushAlpha);
  EXPECT_TRUE(paint.useMaskLayerOnly);  // not touched by the vector brush
  EXPECT_TRUE(paint.useThreshold);
  EXPECT_FALSE(paint.isLinePaint);
}

// With a tile the colour argument is ignored: white is passed and the old colour stays. The draw
// mode still returns to Default, and the 4 x 4 tile takes 4 * 4 * 4 = 64 bytes.
TEST(BrushConfig, VectorBrushWithAPatternKeepsThePaintColour) {
  Tinctor::Tinctor paint;
  paint.paintColor = {1, 2, 3, 4};
  paint.drawMode = DrawMode::CustomBrush;
  auto tile = CoordinateImage(4, 4);
  paint.SetVectorBrush(VectorBrush::Circle, 10, 20, Color::White(), tile, true, true, false, true);
  EXPECT_EQ(paint.paintColor, (Color32{1, 2, 3, 4}));
  EXPECT_EQ(paint.brushMode, BrushProperties::Pattern);
  EXPECT_EQ(paint.drawMode, DrawMode::Default);
  EXPECT_EQ(paint.pattenTexture, tile);
  EXPECT_EQ(paint.patternBrushBytes.size(), 64u);
}

// The call changes the colour, the draw mode, line painting and the lock area. The mask,
// threshold, smart fill and black switches keep what was set before, so a caller that wants other
// values must set them itself.
TEST(BrushConfig, FloodFillBrushTouchesOnlyItsFields) {
  Tinctor::Tinctor paint;
  paint.isLinePaint = true;
  paint.useMaskLayerOnly = paint.useThreshold = paint.useSmartFloodFill = true;
  paint.canDrawOnBlack = false;
  EXPECT_TRUE(paint.SetFloodFIllBrush(Color{0.2f, 0.4f, 0.6f, 1.0f}, true));
  EXPECT_FALSE(paint.isLinePaint);
  EXPECT_EQ(paint.drawMode, DrawMode::FloodFill);
  EXPECT_EQ(paint.paintColor, (Color32{51, 102, 153, 255}));
  EXPECT_TRUE(paint.useLockArea);
  EXPECT_TRUE(paint.useMaskLayerOnly);
  EXPECT_TRUE(paint.useThreshold);
  EXPECT_TRUE(paint.useSmartFloodFill);
  EXPECT_FALSE(paint.canDrawOnBlack);
}

TEST(BrushConfig, LineBrushReadsTheEdgeImageThenSetsItsOwnSize) {
  Tinctor::Tinctor paint;
  // These switches start on because the line brush is expected to turn them off.
  paint.useAdditiveColors = paint.useLockArea = paint.useMaskImage = true;
  paint.drawMode = DrawMode::Pattern;
  auto core = CoordinateImage(4, 4), edge = CoordinateImage(10, 6);
  engine::LogCapture log;
  // Order matters inside this call: reading the edge image sets the size to 10 x 6, and the line
  // size of 20 then replaces it. The half width of 5 and the 240 bytes remain from the image; a 20
  // x 20 brush would hold 1600.
  paint.SetLineBrush(20, 3, Color{1, 0, 0, 1}, core, edge);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(paint.isLinePaint);
  EXPECT_EQ(paint.brushSize, 20);
  EXPECT_EQ(paint.lineEdgeSize, 3);
  EXPECT_EQ(paint.paintColor, (Color32{255, 0, 0, 255}));
  EXPECT_FALSE(paint.useAdditiveColors);
  EXPECT_FALSE(paint.useLockArea);
  EXPECT_FALSE(paint.useMaskImage);
  EXPECT_TRUE(paint.isPatternLine);
  EXPECT_EQ(paint.pattenTexture, core);
  EXPECT_EQ(paint.customBrush, edge);
  EXPECT_EQ(paint.customBrushBytes.size(), 4u * 10 * 6);  // the edge image's bytes
  EXPECT_EQ(paint.customBrushWidth, 20);                  // but the line's size
  EXPECT_EQ(paint.customBrushHeight, 20);
  EXPECT_EQ(paint.customBrushWidthHalf, 5);  // still from the edge image
  EXPECT_EQ(paint.drawMode, DrawMode::Pattern);
}

TEST(BrushConfig, LineBrushWithAnEdgeButNoEdgeImageLogsAndKeepsTheBrushBytes) {
  struct Case {
    int edge;
    bool logs;
  };
  // An edge size above zero asks for an edge image, so only 2 logs an error; 0 and -1 mean no
  // edge.
  for (const Case& c : {Case{2, true}, Case{0, false}, Case{-1, false}}) {
    Tinctor::Tinctor paint;
    paint.customBrushBytes = {1, 2, 3, 4};
    paint.isPatternLine = true;
    engine::LogCapture log;
    paint.SetLineBrush(8, c.edge, Color::White(), nullptr, nullptr);
    EXPECT_EQ(log.Has(engine::LogLevel::Error, "Line edge set, but no pattern for line edge assigned!"), c.logs)
        << c.edge;
    EXPECT_EQ(log.Lines().size(), c.logs ? 1u : 0u);
    EXPECT_FALSE(paint.isPatternLine);
    // The error does not stop the setter. The old bytes stay, yet the width and height still
    // become the line size of 8.
    EXPECT_EQ(paint.customBrushBytes, (Tinctor::Bytes{1, 2, 3, 4}));
    EXPECT_EQ(paint.customBrushWidth, 8);
    EXPECT_EQ(paint.customBrushHeight, 8);
  }
}

}  // namespace
