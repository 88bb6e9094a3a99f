/*
 * Stamps discs and rectangles into the engine's pixels and repeats those stamps along a segment.
 * The line methods only count the points WalkLine visits and call the single-stamp methods, so
 * each stamp checks the canvas, reads the brush settings and reports its changed box anew. The
 * solid disc is drawn in row spans under a lock test, while both rectangles share one clipped
 * pixel loop and overwrite whole pixels without consulting the lock or the black check.
 */
#include "paint/tools/VectorBrushesTools.h"

#include "engine/core/Log.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/BrushPixels.h"

namespace Tinctor::Tools {

using namespace Pixels;

void VectorBrushesTools::DrawCircle(std::int32_t x, std::int32_t y, Tinctor& paint) {
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  // Only the centre pixel is tested: a disc centred on a lighter pixel can still cover black ones.
  if (!paint.canDrawOnBlack && canvas.IsBlackAt(x, y)) return;
  // A radius of 0 or less leaves no offset inside the strict disc test.
  const std::int64_t s = paint.brushSize;
  if (s <= 0) return;
  const float t = Clamp01(paint.brushAlphaStrength * (static_cast<float>(paint.paintColor.a) / 255.0f));
  const LockTest lock = LockTest::Of(paint);
  // The strict disc test reaches offsets of at most s - 1, so radius 3 at x = 10 marks columns 8
  // to 12, both ends included.
  paint.MarkChanged(std::int64_t{x} - s + 1, std::int64_t{y} - s + 1, std::int64_t{x} + s - 1, std::int64_t{y} + s - 1);
  ForEachDiscRow(canvas, x, y, s, [&](std::int64_t row, std::int64_t from, std::int64_t to) {
    ColorSpan(canvas.data, canvas.Index(from, row), to - from + 1, paint.paintColor, paint.useAdditiveColors, t, lock);
  });
}

void VectorBrushesTools::DrawPatternCircle(std::int32_t x, std::int32_t y, Tinctor& paint) {
  BitmapBrushesTools::DrawPatternCircle(x, y, paint.patternBrushBytes, paint.brushSize, paint);
}

namespace {

// Calls pixel(x, y) for every canvas pixel of the rectangle brush at (px, py), row by row from the bottom.
template <typename Pixel>
void ForEachRectanglePixel(const Canvas& canvas, Tinctor& paint, std::int32_t px, std::int32_t py, Pixel&& pixel) {
  const std::int64_t w = paint.customBrushWidth, h = paint.customBrushHeight;
  if (h < 1 || w < 1) return;
  // Integer division truncates toward zero: an even size reaches one pixel further left and down.
  const std::int64_t startX = px - w / 2, startY = py - h / 2;
  // The box is reported before clipping, so it may extend past the canvas; the loop bounds below
  // keep the writes inside.
  paint.MarkChanged(startX, startY, startX + w - 1, startY + h - 1);
  const std::int64_t yFrom = std::max<std::int64_t>(startY, 0), yTo = std::min(startY + h - 1, canvas.height - 1);
  const std::int64_t xFrom = std::max<std::int64_t>(startX, 0), xTo = std::min(startX + w - 1, canvas.width - 1);
  for (std::int64_t y = yFrom; y <= yTo; ++y)
    for (std::int64_t x = xFrom; x <= xTo; ++x) pixel(x, y);
}

}  // namespace

void VectorBrushesTools::DrawRectangle(std::int32_t px, std::int32_t py, Tinctor& paint) {
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  const std::uint8_t c[4] = {paint.paintColor.r, paint.paintColor.g, paint.paintColor.b, paint.paintColor.a};
  ForEachRectanglePixel(canvas, paint, px, py,
                        [&](std::int64_t x, std::int64_t y) { std::memcpy(canvas.At(x, y), c, 4); });
}

void VectorBrushesTools::DrawPatternRectangle(std::int32_t px, std::int32_t py, Tinctor& paint) {
  engine::Log::Info("DrawPatternRectangle");
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  const Bytes& tile = paint.patternBrushBytes;
  const int p = paint.customPatternWidth;
  ForEachRectanglePixel(canvas, paint, px, py, [&](std::int64_t x, std::int64_t y) {
    // The tile is looked up by canvas position, not by offset from the brush, so overlapping
    // stamps agree on each pixel. A negative offset leaves the pixel as it was.
    const std::ptrdiff_t k = TileOffset(static_cast<int>(x), static_cast<int>(y), p, p, tile.size());
    if (k >= 0) std::memcpy(canvas.At(x, y), tile.data() + k, 4);
  });
}

void VectorBrushesTools::DrawLine(engine::Vector2 start, engine::Vector2 end, Tinctor& paint) {
  const std::int64_t spacing = paint.brushSize >> 1;
  std::int64_t counter = 0;
  WalkLine(start, end, [&](int x, int y) {
    // With brushSize 10 the spacing is 5, so discs land on the 6th, 12th and 18th visited points;
    // a shorter walk draws none. Sizes 0 and 1 give spacing 0 and a call at every point.
    if (++counter > spacing) {
      DrawCircle(x, y, paint);
      counter = 0;
    }
    return true;
  });
}

void VectorBrushesTools::DrawLineWithPattern(engine::Vector2 start, engine::Vector2 end, Tinctor& paint) {
  const std::int64_t spacing = paint.brushSize >> 1;
  std::int64_t counter = 0;
  WalkLine(start, end, [&](int x, int y) {
    if (++counter > spacing) {
      DrawPatternCircle(x, y, paint);
      counter = 0;
    }
    return true;
  });
}

void VectorBrushesTools::DrawLineWithVectorBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint) {
  const std::int64_t halfW = paint.customBrushWidth >> 1, halfH = paint.customBrushHeight >> 1;
  std::int64_t counter = 0;
  WalkLine(start, end, [&](int x, int y) {
    // Passing either half is enough, so the smaller side decides: a 20 x 6 brush has halves 10 and
    // 3 and stamps every 4th point.
    if (++counter > halfW || counter > halfH) {
      DrawRectangle(x, y, paint);
      counter = 0;
    }
    return true;
  });
}

}  // namespace Tinctor::Tools
