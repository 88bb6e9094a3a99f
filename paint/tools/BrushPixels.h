#pragma once

// Pixel-level pieces shared by the brush rasterisers: the canvas view with its clipping, the lock and mask tests,
// the byte blend, the float wrap of the tile lookups and the integer line walk.
//
// Every blend computes a + (b - a) * t in single precision and truncates, channel by channel. The SSE2 paths do the
// same operations in the same order on four channels at once, so they give the same bytes as the scalar formula
// (the build keeps floating-point contraction off, so no fused multiply-add changes a rounding).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tinctor::Tools::Pixels {

inline float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

// interp(a, b, t) with t already clamped to [0, 1]; the result lies between a and b, so it always fits a byte.
inline std::uint8_t Interp(std::uint8_t a, std::uint8_t b, float t) {
  const float fa = static_cast<float>(a);
  return static_cast<std::uint8_t>(static_cast<int>(fa + (static_cast<float>(b) - fa) * t));
}

inline void BlendPixel(std::uint8_t* dst, const std::uint8_t* src, float t) {
  dst[0] = Interp(dst[0], src[0], t);
  dst[1] = Interp(dst[1], src[1], t);
  dst[2] = Interp(dst[2], src[2], t);
  dst[3] = Interp(dst[3], src[3], t);
}

inline bool IsBlack(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0; }

// wrap(v, L) = v - floor(v / L) * L clamped to [0, L], in single precision.
inline float Wrap(float v, float length) {
  const float r = v - std::floor(v / length) * length;
  return r < 0.0f ? 0.0f : (r > length ? length : r);
}

// Byte offset of the tile texel for canvas pixel (x, y): columns wrap by width, rows by rowWrap, the offset by the
// tile's length. Returns -1 when the tile cannot give a texel (no tile, a size of 0, or four bytes past its end),
// so an empty tile paints nothing instead of reading outside it.
inline std::ptrdiff_t TileOffset(int x, int y, int width, int rowWrap, std::size_t length) {
  if (width <= 0 || rowWrap <= 0 || length < 4) return -1;
  const float fw = static_cast<float>(width);
  const float u = Wrap(static_cast<float>(x), fw);
  const float v = Wrap(static_cast<float>(y), static_cast<float>(rowWrap));
  const float k = Wrap((v + u * fw) * 4.0f, static_cast<float>(length));
  const auto offset = static_cast<std::ptrdiff_t>(k);
  return offset + 3 < static_cast<std::ptrdiff_t>(length) ? offset : -1;
}

// The canvas of an engine; invalid (paints nothing) when pixels is shorter than the canvas size says.
struct Canvas {
  std::uint8_t* data = nullptr;
  std::int64_t width = 0, height = 0;

  static Canvas Of(Tinctor& paint) {
    Canvas c;
    if (paint.texWidth <= 0 || paint.texHeight <= 0) return c;
    const std::size_t need = std::size_t{4} * static_cast<std::size_t>(paint.texWidth) * paint.texHeight;
    if (paint.pixels.size() < need) return c;
    c.data = paint.pixels.data();
    c.width = paint.texWidth;
    c.height = paint.texHeight;
    return c;
  }
  bool valid() const { return data != nullptr; }
  bool Contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::size_t Index(std::int64_t x, std::int64_t y) const { return static_cast<std::size_t>(y * width + x); }
  std::uint8_t* At(std::int64_t x, std::int64_t y) const { return data + 4 * Index(x, y); }
  // A centre outside the canvas has no pixel to test, so it never counts as black.
  bool IsBlackAt(std::int64_t x, std::int64_t y) const { return Contains(x, y) && IsBlack(At(x, y)); }
};

// The lock test on the first byte of a pixel's four lock-mask bytes; a pixel beyond the mask's end never passes.
struct LockTest {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  bool on = false;

  static LockTest Of(const Tinctor& paint) {
    return {paint.lockMaskPixels.data(), paint.lockMaskPixels.size(), paint.useLockArea};
  }
  bool Passes(std::size_t pixel) const { return !on || (4 * pixel < size && data[4 * pixel] == 1); }
  // True when the mask holds all sixteen bytes of pixels pixel .. pixel + 3.
  bool HasFour(std::size_t pixel) const { return 4 * pixel + 16 <= size; }
};

#if defined(__SSE2__)

struct Unpacked {
  __m128 p[4];
};

inline Unpacked Unpack(__m128i bytes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(bytes, zero);
  const __m128i hi = _mm_unpackhi_epi8(bytes, zero);
  return {{_mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero)),
           _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero))}};
}

inline __m128i Pack(__m128 a, __m128 b, __m128 c, __m128 d) {
  const __m128i ab = _mm_packs_epi32(_mm_cvttps_epi32(a), _mm_cvttps_epi32(b));
  const __m128i cd = _mm_packs_epi32(_mm_cvttps_epi32(c), _mm_cvttps_epi32(d));
  return _mm_packus_epi16(ab, cd);
}

inline __m128 Lerp(__m128 a, __m128 b, __m128 t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); }

// Four pixels towards one colour (given as four floats) with one t.
inline __m128i BlendFourToColor(__m128i dst, __m128 color, __m128 t) {
  const Unpacked d = Unpack(dst);
  return Pack(Lerp(d.p[0], color, t), Lerp(d.p[1], color, t), Lerp(d.p[2], color, t), Lerp(d.p[3], color, t));
}

// Four pixels towards four source pixels, each with its own t (one float per pixel).
inline __m128i BlendFour(__m128i dst, __m128i src, __m128 t) {
  const Unpacked d = Unpack(dst), s = Unpack(src);
  return Pack(Lerp(d.p[0], s.p[0], _mm_shuffle_ps(t, t, 0x00)), Lerp(d.p[1], s.p[1], _mm_shuffle_ps(t, t, 0x55)),
              Lerp(d.p[2], s.p[2], _mm_shuffle_ps(t, t, 0xAA)), Lerp(d.p[3], s.p[3], _mm_shuffle_ps(t, t, 0xFF)));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i Load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// All ones in the lanes of the pixels whose first lock byte is 1.
inline __m128i LockLanes(const std::uint8_t* lock) {
  return _mm_cmpeq_epi32(_mm_and_si128(Load16(lock), _mm_set1_epi32(0xFF)), _mm_set1_epi32(1));
}

#endif

// Paints count pixels of one canvas row from pixel index first on, in one colour, overwritten or blended with t.
inline void ColorSpan(std::uint8_t* canvas, std::size_t first, std::int64_t count, engine::Color32 color, bool blend,
                      float t, const LockTest& lock) {
  const std::uint8_t c[4] = {color.r, color.g, color.b, color.a};
  std::int64_t j = 0;
#if defined(__SSE2__)
  const __m128i colorBytes = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(color.r) |
                                                             static_cast<std::uint32_t>(color.g) << 8 |
                                                             static_cast<std::uint32_t>(color.b) << 16 |
                                                             static_cast<std::uint32_t>(color.a) << 24));
  const __m128 colorFloats = _mm_setr_ps(color.r, color.g, color.b, color.a);
  const __m128 tv = _mm_set1_ps(t);
  for (; j + 4 <= count; j += 4) {
    const std::size_t pixel = first + static_cast<std::size_t>(j);
    if (lock.on && !lock.HasFour(pixel)) break;
    std::uint8_t* p = canvas + 4 * pixel;
    const __m128i dst = Load16(p);
    __m128i out = blend ? BlendFourToColor(dst, colorFloats, tv) : colorBytes;
    if (lock.on) out = Select(LockLanes(lock.data + 4 * pixel), out, dst);
    Store16(p, out);
  }
#endif
  for (; j < count; ++j) {
    const std::size_t pixel = first + static_cast<std::size_t>(j);
    if (!lock.Passes(pixel)) continue;
    std::uint8_t* p = canvas + 4 * pixel;
    if (blend)
      BlendPixel(p, c, t);
    else
      std::memcpy(p, c, 4);
  }
}

// Largest m with m * m < limit, for limit >= 1.
inline std::int64_t SqrtBelow(std::int64_t limit) {
  auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(limit)));
  while (m > 0 && m * m >= limit) --m;
  while ((m + 1) * (m + 1) < limit) ++m;
  return m;
}

// Calls row(y, xFrom, xTo) for every canvas row the disc of radius s around (x, y) covers, with the disc's span in
// that row clipped to the canvas. The disc keeps the offsets with dx * dx + dy * dy < s * s, so it reaches s - 1.
template <typename Row>
void ForEachDiscRow(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t s, Row&& row) {
  const std::int64_t dyFrom = std::max(-(s - 1), -y), dyTo = std::min(s - 1, canvas.height - 1 - y);
  for (std::int64_t dy = dyFrom; dy <= dyTo; ++dy) {
    const std::int64_t m = SqrtBelow(s * s - dy * dy);
    const std::int64_t from = std::max<std::int64_t>(x - m, 0), to = std::min(x + m, canvas.width - 1);
    if (from <= to) row(y + dy, from, to);
  }
}

// Truncates a canvas position toward zero; false for positions that are not finite. Positions far outside any
// canvas are limited so that the walk's arithmetic cannot overflow.
inline bool TruncatePoint(engine::Vector2 p, std::int64_t& x, std::int64_t& y) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  constexpr float kLimit = 1073741824.0f;
  x = static_cast<std::int64_t>(std::clamp(p.x, -kLimit, kLimit));
  y = static_cast<std::int64_t>(std::clamp(p.y, -kLimit, kLimit));
  return true;
}

inline int ToInt(std::int64_t v) { return static_cast<int>(v); }

// The integer Bresenham walk from start to end, both truncated toward zero. visit(x, y) runs once per visited
// point in order and returns false to end the walk before that point is handled; the walk ends after the end point.
template <typename Visit>
void WalkLine(engine::Vector2 start, engine::Vector2 end, Visit&& visit) {
  std::int64_t x0, y0, x1, y1;
  if (!TruncatePoint(start, x0, y0) || !TruncatePoint(end, x1, y1)) return;
  const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const std::int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const std::int64_t sx = x1 > x0 ? 1 : -1;
  const std::int64_t sy = y1 > y0 ? 1 : -1;
  std::int64_t err = dx - dy;
  std::int64_t x = x0, y = y0;
  while (true) {
    if (!visit(ToInt(x), ToInt(y))) return;
    const bool atEnd = x == x1 && y == y1;
    const std::int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
    if (atEnd) return;
  }
}

}  // namespace Tinctor::Tools::Pixels
