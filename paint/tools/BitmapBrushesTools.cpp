/*
 * Rasterises image stamps, sparkles, tiled discs and thick lines into the engine's RGBA canvas
 * bytes. A stamp call gathers the engine's settings into one Stamp, clips the brush rectangle
 * against the canvas and the brush buffer, then walks it row by row, four texels at a time where
 * SSE2 and the mask sizes allow and singly for the rest. The two stamp lines walk the segment and
 * call that stamp at counted intervals. Each painter takes a Canvas view first and returns if it
 * is invalid, then reports its bounds through MarkChanged before writing pixels.
 */
#include "paint/tools/BitmapBrushesTools.h"

#include "paint/tools/BrushPixels.h"

namespace Tinctor::Tools {

using namespace Pixels;

namespace {

// What one stamp of the brush image needs, read once per stamp.
struct Stamp {
  // The view and pointers borrow the engine's buffers, so a Stamp must not outlive the call or a
  // resize of those buffers.
  Canvas canvas;
  const std::uint8_t* brush = nullptr;
  const Bytes* mask = nullptr;
  const Bytes* tile = nullptr;
  LockTest lock;
  BrushProperties mode = BrushProperties::Default;
  std::uint8_t color[4] = {};  // the source of Clear and Default
  int tileWidth = 0, tileRows = 0;
  // Blend weight for stamps that ignore texel alpha; it must already lie in 0..1, because Interp
  // casts to a byte without clamping.
  float t0 = 0;
  bool checkBlack = false, checkMask = false, additive = false, texelAlpha = false;

  // The mask image restricts the stamp only where it has a pixel; a missing mask leaves the target paintable.
  bool MaskBlocks(std::size_t pixel) const {
    // Offset of the mask pixel's alpha byte: pixel 5 reads byte 23. Any non-zero alpha blocks.
    const std::size_t a = 4 * pixel + 3;
    return a < mask->size() && (*mask)[a] != 0;
  }

  // Scalar reference for one texel; the caller guarantees that (x, y) is on the canvas and that
  // four texel bytes exist. PaintFourTexels must give the same bytes, so a change to a test or
  // blend here has to be made there too.
  void PaintTexel(std::int64_t x, std::int64_t y, const std::uint8_t* texel) const {
    const std::size_t pixel = canvas.Index(x, y);
    std::uint8_t* dst = canvas.data + 4 * pixel;
    if (checkBlack && IsBlack(dst)) return;
    if (checkMask && MaskBlocks(pixel)) return;
    // A fully transparent texel leaves the canvas alone even when overwriting; any other alpha
    // counts as fully covered unless texelAlpha blending is on.
    if (texel[3] == 0) return;
    if (!lock.Passes(pixel)) return;
    const std::uint8_t* src = color;
    if (mode == BrushProperties::Simple) {
      src = texel;
    } else if (mode == BrushProperties::Pattern) {
      // The tile is looked up by canvas position, not brush position, so neighbouring stamps
      // continue one pattern instead of restarting it.
      const std::ptrdiff_t k = TileOffset(static_cast<int>(x), static_cast<int>(y), tileWidth, tileRows, tile->size());
      if (k < 0) return;
      src = tile->data() + k;
    }
    // Overwriting copies alpha along with the colour, and blending moves all four channels by the
    // same weight.
    if (!additive)
      std::memcpy(dst, src, 4);
    else
      BlendPixel(dst, src, texelAlpha ? static_cast<float>(texel[3]) / 255.0f : t0);
  }

#if defined(__SSE2__)
  // Four neighbouring texels of one brush row at once; the caller has checked that every buffer holds them.
  void PaintFourTexels(std::int64_t x, std::int64_t y, const std::uint8_t* texels) const {
    // Each test clears lanes in paintLanes, where all ones means paint and zero means keep. One
    // lane is one pixel, so the scalar version's early returns become cleared lanes.
    const std::size_t pixel = canvas.Index(x, y);
    std::uint8_t* p = canvas.data + 4 * pixel;
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i dst = Load16(p);
    const __m128i tex = Load16(texels);
    // Starts with the lanes whose texel alpha is non-zero; the andnot with all ones inverts the
    // comparison.
    __m128i paintLanes = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(tex, alphaBits), zero), _mm_set1_epi32(-1));
    if (checkBlack) {
      const __m128i rgbZero = _mm_cmpeq_epi32(_mm_and_si128(dst, _mm_set1_epi32(0x00FFFFFF)), zero);
      const __m128i alphaZero = _mm_cmpeq_epi32(_mm_and_si128(dst, alphaBits), zero);
      // Black means zero colour with non-zero alpha, as in IsBlack. A pixel of 0, 0, 0, 0
      // therefore stays paintable, while 0, 0, 0, 255 loses its lane.
      paintLanes = _mm_andnot_si128(_mm_andnot_si128(alphaZero, rgbZero), paintLanes);
    }
    if (checkMask)
      paintLanes = _mm_and_si128(paintLanes,
                                 _mm_cmpeq_epi32(_mm_and_si128(Load16(mask->data() + 4 * pixel), alphaBits), zero));
    if (lock.on) paintLanes = _mm_and_si128(paintLanes, LockLanes(lock.data + 4 * pixel));
    // Leaves before the tile lookups and the store when all four pixels are blocked.
    if (_mm_movemask_epi8(paintLanes) == 0) return;

    __m128i src;
    if (mode == BrushProperties::Simple) {
      src = tex;
    } else if (mode == BrushProperties::Pattern) {
      // Tile offsets wrap separately for each pixel, so four neighbours need not be adjacent in
      // the tile and are fetched one by one. A failed lookup clears just its own lane through
      // found, as the scalar version skips just that pixel.
      alignas(16) std::uint8_t gathered[16] = {};
      alignas(16) std::int32_t found[4];
      for (int lane = 0; lane < 4; ++lane) {
        const std::ptrdiff_t k =
            TileOffset(static_cast<int>(x + lane), static_cast<int>(y), tileWidth, tileRows, tile->size());
        found[lane] = k < 0 ? 0 : -1;
        if (k >= 0) std::memcpy(gathered + 4 * lane, tile->data() + k, 4);
      }
      paintLanes = _mm_and_si128(paintLanes, _mm_load_si128(reinterpret_cast<const __m128i*>(found)));
      src = _mm_load_si128(reinterpret_cast<const __m128i*>(gathered));
    } else {
      std::uint32_t c;
      // Copying the bytes keeps the r, g, b, a memory order that the canvas uses.
      std::memcpy(&c, color, 4);
      src = _mm_set1_epi32(static_cast<int>(c));
    }

    __m128i out = src;
    if (additive) {
      // Shifting right by 24 leaves each texel's alpha as an integer, giving one weight per pixel.
      const __m128 t = texelAlpha ? _mm_div_ps(_mm_cvtepi32_ps(_mm_srli_epi32(tex, 24)), _mm_set1_ps(255.0f))
                                  : _mm_set1_ps(t0);
      out = BlendFour(dst, src, t);
    }
    // The store covers all sixteen bytes, so blocked lanes must be written back with their old
    // values.
    Store16(p, Select(paintLanes, out, dst));
  }
#endif
};

// Gates the whole stamp: with any other mode DrawCustomBrush2 returns before it marks or paints
// anything.
bool IsBrushMode(BrushProperties mode) {
  return mode == BrushProperties::Clear || mode == BrushProperties::Default || mode == BrushProperties::Simple ||
         mode == BrushProperties::Pattern;
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(std::int32_t px, std::int32_t py, Tinctor& paint) {
  Stamp s;
  s.canvas = Canvas::Of(paint);
  const std::int64_t w = paint.customBrushWidth, h = paint.customBrushHeight;
  if (!s.canvas.valid() || h < 1 || w < 1 || !IsBrushMode(paint.brushMode)) return;

  s.brush = paint.customBrushBytes.data();
  s.mask = &paint.maskPixels;
  s.tile = &paint.patternBrushBytes;
  s.lock = LockTest::Of(paint);
  s.mode = paint.brushMode;
  // Clear swaps the colour only; the blend weight below still comes from paintColor's alpha.
  const engine::Color32 c = s.mode == BrushProperties::Clear ? paint.clearColor : paint.paintColor;
  s.color[0] = c.r;
  s.color[1] = c.g;
  s.color[2] = c.b;
  s.color[3] = c.a;
  s.tileWidth = paint.customPatternWidth;
  s.tileRows = paint.customPatternHeight;
  // Strength 0.5 with alpha 128 gives about 0.251.
  s.t0 = Clamp01(paint.brushAlphaStrength * (static_cast<float>(paint.paintColor.a) / 255.0f));
  s.checkBlack = !paint.canDrawOnBlack;
  // The mask is consulted only while drawing on black is forbidden.
  s.checkMask = s.checkBlack && paint.useMaskLayerOnly;
  s.additive = paint.useAdditiveColors;
  s.texelAlpha = paint.useCustomBrushAlpha;

  // Integer division truncates toward zero, so an even size reaches one pixel further left and down.
  const std::int64_t startX = px - w / 2, startY = py - h / 2;
  // The corners are inclusive and not yet clipped: px = 10 with w = 4 gives columns 8 to 11.
  paint.MarkChanged(startX, startY, startX + w - 1, startY + h - 1);
  // Clips in brush coordinates, so the loops need no canvas test per pixel. With px = 2 and w =
  // 10, startX is -3 and colFrom becomes 3, the brush column that lands on canvas column 0.
  const std::int64_t rowFrom = std::max<std::int64_t>(0, -startY), rowTo = std::min(h - 1, s.canvas.height - 1 - startY);
  const std::int64_t colFrom = std::max<std::int64_t>(0, -startX), colTo = std::min(w - 1, s.canvas.width - 1 - startX);
  // Texel n lies inside the brush bytes when all four of its bytes do.
  const auto brushTexels = static_cast<std::int64_t>(paint.customBrushBytes.size() / 4);

  for (std::int64_t i = rowFrom; i <= rowTo; ++i) {
    const std::int64_t first = i * w;
    // Shortens a row that the brush buffer does not fill. With w = 10 and 25 texels, row 2 starts
    // at texel 20 and ends at column 4; row 3 gets a negative last and paints nothing.
    const std::int64_t last = std::min(colTo, brushTexels - 1 - first);
    const std::int64_t y = startY + i;
    std::int64_t k = colFrom;
#if defined(__SSE2__)
    for (; k + 3 <= last; k += 4) {
      const std::size_t pixel = s.canvas.Index(startX + k, y);
      // Near the end of the lock or mask buffer a sixteen-byte load would read past it. Later
      // pixels in the row lie further on still, so the loop stops for good and the scalar loop
      // decides pixel by pixel.
      if (s.lock.on && !s.lock.HasFour(pixel)) break;
      if (s.checkMask && 4 * pixel + 16 > s.mask->size()) break;
      s.PaintFourTexels(startX + k, y, s.brush + 4 * (first + k));
    }
#endif
    // Continues from the k the fast loop left, or does the entire row without SSE2.
    for (; k <= last; ++k) s.PaintTexel(startX + k, y, s.brush + 4 * (first + k));
  }
}

void BitmapBrushesTools::DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint) {
  // A brushSize of 20 gives spacing 5, so the 6th, 12th and 18th visited points are stamped. Below
  // 4 the spacing is 0 and every point is stamped. The count restarts with each call, so the start
  // point of a segment is otherwise skipped.
  const std::int64_t spacing = (paint.brushSize >> 1) / 2;
  std::int64_t counter = 0;
  WalkLine(start, end, [&](int x, int y) {
    if (++counter > spacing) {
      DrawCustomBrush2(x, y, paint);
      counter = 0;
    }
    return true;
  });
}

void BitmapBrushesTools::DrawStampLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint) {
  // Without a brush image the brush buffer's own width spaces the stamps.
  const std::int64_t spacing = paint.customBrush ? paint.customBrush->width() : paint.customBrushWidth;
  // With a width of 20, a horizontal line from x = 0 to 100 is stamped at 20, 41 and 62; the next
  // stamp would fall at 83, but 17 pixels from the end is inside the stop distance of 18. A
  // segment shorter than that distance gets no stamp.
  const float stopDistance = 0.9f * static_cast<float>(spacing);
  std::int64_t counter = 0;
  WalkLine(start, end, [&](int x, int y) {
    // Returning false ends the walk itself, not just this point.
    if (engine::Vector2::Distance({static_cast<float>(x), static_cast<float>(y)}, end) < stopDistance) return false;
    if (++counter > spacing) {
      DrawCustomBrush2(x, y, paint);
      counter = 0;
    }
    return true;
  });
}

void BitmapBrushesTools::DrawSparkle(std::int32_t px, std::int32_t py, Tinctor& paint) {
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  // A width of 80 gives r = 10, heart = 2 and spread = 7: at dx = 7 the arm is still one pixel
  // thick on either side of its axis, and from dx = 8 only the axis remains. At the minimum r of 3
  // the heart shrinks to the centre pixel.
  const std::int64_t r = std::max<std::int64_t>(3, paint.customBrushWidth / 8);
  const std::int64_t heart = r / 4;
  // The arms thin out as they go: |dx| * |dy| stays below a quarter of the arm's length times three.
  const std::int64_t spread = 3 * r / 4;
  const engine::Color32 c = paint.paintColor;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  const std::uint8_t arm[4] = {Interp(c.r, 255, 0.7f), Interp(c.g, 255, 0.7f), Interp(c.b, 255, 0.7f), 255};
  const bool checkBlack = !paint.canDrawOnBlack;
  const bool checkMask = checkBlack && paint.useMaskLayerOnly;
  const LockTest lock = LockTest::Of(paint);
  // Widening to 64 bits first keeps the sums from overflowing near the limits of int32.
  paint.MarkChanged(std::int64_t{px} - r, std::int64_t{py} - r, std::int64_t{px} + r, std::int64_t{py} + r);
  for (std::int64_t dy = -r; dy <= r; ++dy)
    for (std::int64_t dx = -r; dx <= r; ++dx) {
      const std::int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
      if (ax * ay > spread) continue;
      const std::int64_t x = px + dx, y = py + dy;
      if (!canvas.Contains(x, y)) continue;
      const std::size_t pixel = canvas.Index(x, y);
      std::uint8_t* dst = canvas.data + 4 * pixel;
      if (checkBlack && IsBlack(dst)) continue;
      if (checkMask && 4 * pixel + 3 < paint.maskPixels.size() && paint.maskPixels[4 * pixel + 3] != 0) continue;
      if (!lock.Passes(pixel)) continue;
      std::memcpy(dst, ax <= heart && ay <= heart ? white : arm, 4);
    }
}

void BitmapBrushesTools::DrawPatternCircle(std::int32_t x, std::int32_t y, const Bytes& patternSource,
                                           std::int32_t size, Tinctor& paint) {
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  // Only the centre decides about black: if it is black the whole disc is dropped, otherwise black
  // pixels inside the disc are painted over.
  if (!paint.canDrawOnBlack && canvas.IsBlackAt(x, y)) return;
  const std::int64_t s = size;
  if (s <= 0) return;
  const LockTest lock = LockTest::Of(paint);
  const int tileWidth = paint.customPatternWidth;
  const bool additive = paint.useAdditiveColors;
  const float strength = paint.brushAlphaStrength;
  // The disc reaches size - 1 from its centre, so size 5 at x = 10 spans columns 6 to 14.
  paint.MarkChanged(std::int64_t{x} - s + 1, std::int64_t{y} - s + 1, std::int64_t{x} + s - 1, std::int64_t{y} + s - 1);
  ForEachDiscRow(canvas, x, y, s, [&](std::int64_t row, std::int64_t from, std::int64_t to) {
    for (std::int64_t px = from; px <= to; ++px) {
      const std::size_t pixel = canvas.Index(px, row);
      if (!lock.Passes(pixel)) continue;
      // The tile width also serves as the row wrap, so the tile is treated as square.
      const std::ptrdiff_t k =
          TileOffset(static_cast<int>(px), static_cast<int>(row), tileWidth, tileWidth, patternSource.size());
      if (k < 0) continue;
      const std::uint8_t* texel = patternSource.data() + k;
      std::uint8_t* dst = canvas.data + 4 * pixel;
      // The weight is clamped because strength may push it outside the 0..1 that Interp requires.
      if (additive)
        BlendPixel(dst, texel, Clamp01(strength * (static_cast<float>(texel[3]) / 255.0f)));
      else
        std::memcpy(dst, texel, 4);
    }
  });
}

void BitmapBrushesTools::DrawLineBrush(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern,
                                       const Bytes& patternSource, Tinctor& paint) {
  const Canvas canvas = Canvas::Of(paint);
  if (!canvas.valid()) return;
  std::int64_t x0, y0, x1, y1;
  // Rejects non-finite end points before anything is marked as changed.
  if (!TruncatePoint(start, x0, y0) || !TruncatePoint(end, x1, y1)) return;

  // Every pixel painted lies within size of the segment's box.
  const std::int64_t reach = std::max<std::int64_t>(size, 0) + 1;
  paint.MarkChanged(std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach, std::max(y0, y1) + reach);
  const std::uint8_t color[4] = {paint.paintColor.r, paint.paintColor.g, paint.paintColor.b, paint.paintColor.a};
  const int tileWidth = paint.customPatternWidth, tileRows = paint.customPatternHeight;
  auto paintAt = [&](std::int64_t px, std::int64_t py) {
    if (!canvas.Contains(px, py)) return;
    const std::uint8_t* src = color;
    if (isPattern) {
      const std::ptrdiff_t k =
          TileOffset(static_cast<int>(px), static_cast<int>(py), tileWidth, tileRows, patternSource.size());
      if (k < 0) return;
      src = patternSource.data() + k;
    }
    std::memcpy(canvas.At(px, py), src, 4);
  };
  // The span across the walk: from + j for j = 0 .. size - 1, limited to the canvas along its own axis.
  auto spanBounds = [&](std::int64_t from, std::int64_t extent, std::int64_t& lo, std::int64_t& hi) {
    // For size 4 around y = 10 the span starts at 8 and covers 8 to 11. A size of 0 or less gives
    // hi < lo, an empty span.
    lo = std::max<std::int64_t>(from, 0);
    hi = std::min<std::int64_t>(from + size - 1, extent - 1);
  };

  // Distances are doubled so that half a step stays a whole number. From (0, 0) to (10, 4), ax =
  // 20, ay = 8 and err starts at -2; the painted points begin (1, 0), (2, 1), (3, 1), (4, 2).
  const std::int64_t ax = 2 * (x1 > x0 ? x1 - x0 : x0 - x1);
  const std::int64_t ay = 2 * (y1 > y0 ? y1 - y0 : y0 - y1);
  const std::int64_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const std::int64_t half = size / 2;
  std::int64_t x = x0, y = y0;
  if (ax > ay) {
    float err = static_cast<float>(ay - ax / 2);
    // x moves before painting and the loop stops one column short of x1, which leaves both ends
    // bare; a segment of one step or less paints nothing.
    while ((x > x1 ? x - x1 : x1 - x) > 1) {
      if (err >= 0) {
        y += sy;
        err -= static_cast<float>(ax);
      }
      x += sx;
      // Painting the centre separately keeps a line one pixel wide when the span is empty.
      paintAt(x, y);
      // A column off the canvas skips its span but not the walk, since later columns may enter the
      // canvas.
      if (x >= 0 && x < canvas.width) {
        std::int64_t lo, hi;
        spanBounds(y - half, canvas.height, lo, hi);
        for (std::int64_t py = lo; py <= hi; ++py) paintAt(x, py);
      }
      err += static_cast<float>(ay);
    }
  } else {
    // Same walk with the axes swapped, for steep lines and exact diagonals; the span now runs
    // horizontally.
    float err = static_cast<float>(ax - ay / 2);
    while ((y > y1 ? y - y1 : y1 - y) > 1) {
      if (err >= 0) {
        x += sx;
        err -= static_cast<float>(ay);
      }
      y += sy;
      paintAt(x, y);
      if (y >= 0 && y < canvas.height) {
        std::int64_t lo, hi;
        spanBounds(x - half, canvas.width, lo, hi);
        for (std::int64_t px = lo; px <= hi; ++px) paintAt(px, y);
      }
      err += static_cast<float>(ax);
    }
  }
}

}  // namespace Tinctor::Tools
