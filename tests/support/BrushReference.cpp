/*
 * Paints circles, rectangles, bitmap brushes and lines into the engine's RGBA buffer, one pixel at
 * a time. The shapes clip each pixel to the canvas, take its colour from the paint colour, a tile
 * or the brush bitmap, then overwrite or blend. Two of the line functions count the points of Walk
 * and stamp a shape at intervals, while DrawLineBrush steps along the line itself. The engine
 * passed in holds the settings and buffers, and its pixels must already hold four bytes for each
 * canvas pixel.
 */
#include "support/BrushReference.h"

#include <cmath>
#include <cstdint>

namespace brushref {
namespace {

using Tinctor::BrushProperties;

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// Truncates instead of rounding: from 10 to 21 at t 0.5 the blend is 15.5, stored as 15.
std::uint8_t Interp(std::uint8_t a, std::uint8_t b, float t) {
  const float tt = Clamp01(t);
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(a) + (static_cast<float>(b) - a) * tt));
}

// Wraps negatives upwards: -1 with length 8 gives -1 + 8 = 7. The clamps catch float rounding and
// can return length itself, so callers must still check the upper bound. Length must not be 0.
float Repeat(float v, float length) {
  float r = v - std::floor(v / length) * length;
  if (r < 0.0f)
    r = 0.0f;
  else if (r > length)
    r = length;
  return r;
}

// Here x picks the block of width texels and y the place within it: in a 4 by 4 tile, (5, 2) wraps
// to u 1 and v 2, texel 1 * 4 + 2 = 6, byte 24. On false, out is left untouched.
bool TileTexel(const Bytes& tile, int x, int y, int width, int rows, std::uint8_t out[4]) {
  if (width <= 0 || rows <= 0 || tile.size() < 4) return false;
  const float u = Repeat(static_cast<float>(x), static_cast<float>(width));
  const float v = Repeat(static_cast<float>(y), static_cast<float>(rows));
  const int k = static_cast<int>(Repeat((v + u * static_cast<float>(width)) * 4.0f, static_cast<float>(tile.size())));
  // An offset equal to the tile's size, or a size that is no multiple of 4, can leave fewer than
  // four bytes to read.
  if (k + 3 >= static_cast<int>(tile.size())) return false;
  for (int c = 0; c < 4; ++c) out[c] = tile[k + c];
  return true;
}

bool Inside(const Engine& e, int x, int y) { return x >= 0 && x < e.texWidth && y >= 0 && y < e.texHeight; }
// Does no bounds check, so call Inside first. On a canvas 10 wide, (3, 2) is pixel 23, byte 92.
std::uint8_t* Px(Engine& e, int x, int y) { return &e.pixels[4 * (y * e.texWidth + x)]; }
// Any alpha except 0 counts as black, so a fully transparent pixel of four zeros does not.
bool IsBlack(Engine& e, int x, int y) {
  if (!Inside(e, x, y)) return false;
  const std::uint8_t* p = Px(e, x, y);
  return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
}
// Reads the first of the pixel's four lock bytes, which must be exactly 1; any other value blocks.
// Callers test the canvas bounds first, so the index is never negative.
bool LockPasses(const Engine& e, int x, int y) {
  if (!e.useLockArea) return true;
  const size_t i = 4 * static_cast<size_t>(y * e.texWidth + x);
  return i < e.lockMaskPixels.size() && e.lockMaskPixels[i] == 1;
}

}  // namespace

void DrawCircle(int x, int y, Engine& e) {
  // Only the centre is tested: a circle centred on another colour still paints over black pixels
  // within its radius.
  if (!e.canDrawOnBlack && IsBlack(e, x, y)) return;
  const int s = e.brushSize;
  if (4 * s * s < 1) return;
  const float t = e.brushAlphaStrength * (e.paintColor.a / 255.0f);
  const std::uint8_t col[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
  for (int i = 0; i < 4 * s * s; ++i) {
    // One index covers the square of side 2s: with s 2, i = 6 gives dx 6 % 4 - 2 = 0 and dy 6 / 4
    // - 2 = -1. The strict comparison drops points at distance s, so size 1 paints just the
    // centre.
    const int dx = i % (2 * s) - s, dy = i / (2 * s) - s;
    if (!(dx * dx + dy * dy < s * s)) continue;
    const int px = x + dx, py = y + dy;
    if (!Inside(e, px, py) || !LockPasses(e, px, py)) continue;
    std::uint8_t* p = Px(e, px, py);
    for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], col[c], t) : col[c];
  }
}

void DrawPatternCircle(int x, int y, const Bytes& tile, int size, Engine& e) {
  if (!e.canDrawOnBlack && IsBlack(e, x, y)) return;
  const int s = size;
  if (4 * s * s < 1) return;
  for (int i = 0; i < 4 * s * s; ++i) {
    const int dx = i % (2 * s) - s, dy = i / (2 * s) - s;
    if (!(dx * dx + dy * dy < s * s)) continue;
    const int px = x + dx, py = y + dy;
    if (!Inside(e, px, py) || !LockPasses(e, px, py)) continue;
    std::uint8_t texel[4];
    // Canvas coordinates index the tile, so overlapping circles continue one pattern. The width
    // serves as the row count too, unlike in DrawCustomBrush2 and DrawLineBrush.
    if (!TileTexel(tile, px, py, e.customPatternWidth, e.customPatternWidth, texel)) continue;
    std::uint8_t* p = Px(e, px, py);
    const float t = e.brushAlphaStrength * (texel[3] / 255.0f);
    for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], texel[c], t) : texel[c];
  }
}

// Overwrites without blending, and consults neither the lock mask nor the black rule.
void DrawRectangle(int px, int py, Engine& e, bool pattern) {
  const int w = e.customBrushWidth, h = e.customBrushHeight;
  if (h < 1) return;
  // Integer halves: at px 10, width 5 covers 8 to 12 and width 4 covers 8 to 11.
  const int startX = px - w / 2, startY = py - h / 2;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int x = startX + c, y = startY + r;
      if (!Inside(e, x, y)) continue;
      std::uint8_t src[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
      if (pattern && !TileTexel(e.patternBrushBytes, x, y, e.customPatternWidth, e.customPatternWidth, src)) continue;
      for (int ch = 0; ch < 4; ++ch) Px(e, x, y)[ch] = src[ch];
    }
}

void DrawCustomBrush2(int px, int py, Engine& e) {
  const int w = e.customBrushWidth, h = e.customBrushHeight;
  if (h < 1) return;
  const int startX = px - w / 2, startY = py - h / 2;
  const float t0 = e.brushAlphaStrength * (e.paintColor.a / 255.0f);
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) {
      const int x = startX + k, y = startY + i;
      if (x < 0 || x >= e.texWidth || y < 0 || y >= e.texHeight) continue;
      const size_t b = 4 * static_cast<size_t>(i * w + k);
      if (b + 3 >= e.customBrushBytes.size()) continue;
      // Black is tested for each pixel here, not just at the centre as in the circles.
      if (!e.canDrawOnBlack && IsBlack(e, x, y)) continue;
      if (!e.canDrawOnBlack && e.useMaskLayerOnly) {
        const size_t m = 4 * static_cast<size_t>(y * e.texWidth + x) + 3;
        if (m < e.maskPixels.size() && e.maskPixels[m] != 0) continue;
      }
      const std::uint8_t* texel = &e.customBrushBytes[b];
      // A transparent brush texel paints nothing in any mode, even when its alpha is not used for
      // blending.
      if (texel[3] == 0) continue;
      if (!LockPasses(e, x, y)) continue;
      std::uint8_t src[4];
      switch (e.brushMode) {
        case BrushProperties::Clear:
          src[0] = e.clearColor.r, src[1] = e.clearColor.g, src[2] = e.clearColor.b, src[3] = e.clearColor.a;
          break;
        case BrushProperties::Default:
          src[0] = e.paintColor.r, src[1] = e.paintColor.g, src[2] = e.paintColor.b, src[3] = e.paintColor.a;
          break;
        case BrushProperties::Simple:
          for (int c = 0; c < 4; ++c) src[c] = texel[c];
          break;
        case BrushProperties::Pattern:
          if (!TileTexel(e.patternBrushBytes, x, y, e.customPatternWidth, e.customPatternHeight, src)) continue;
          break;
        default: continue;
      }
      std::uint8_t* p = Px(e, x, y);
      // The texel's alpha replaces the brush strength and paint alpha; it is not multiplied with
      // them.
      const float t = e.useCustomBrushAlpha ? texel[3] / 255.0f : t0;
      for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], src[c], t) : src[c];
    }
}

void DrawLineWithVectorBrush(engine::Vector2 a, engine::Vector2 b, Engine& e) {
  const int halfW = e.customBrushWidth >> 1, halfH = e.customBrushHeight >> 1;
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    ++counter;
    // The smaller half decides the spacing: an 8 by 4 brush has halves 4 and 2, so every third
    // point gets a rectangle.
    if (counter > halfW || counter > halfH) DrawRectangle(x, y, e, false), counter = 0;
    return true;
  });
}

void DrawStampLineWithBrush(engine::Vector2 a, engine::Vector2 b, Engine& e) {
  const int w = e.customBrush ? e.customBrush->width() : e.customBrushWidth;
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    const float ddx = static_cast<float>(x) - b.x, ddy = static_cast<float>(y) - b.y;
    // Ends the walk near b: with width 10, at the first point closer than 9 pixels. A line shorter
    // than that stamps nothing.
    if (std::sqrt(ddx * ddx + ddy * ddy) < 0.9f * w) return false;
    if (++counter > w) DrawCustomBrush2(x, y, e), counter = 0;
    return true;
  });
}

void DrawLineBrush(engine::Vector2 a, engine::Vector2 b, int size, bool isPattern, const Bytes& tile, Engine& e) {
  int x = static_cast<int>(a.x), y = static_cast<int>(a.y);
  const int x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
  const int ax = 2 * std::abs(x1 - x), ay = 2 * std::abs(y1 - y);
  const int sx = x1 < x ? -1 : 1, sy = y1 < y ? -1 : 1;
  const int half = size / 2;
  auto paint = [&](int px, int py) {
    if (!Inside(e, px, py)) return;
    std::uint8_t src[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
    if (isPattern && !TileTexel(tile, px, py, e.customPatternWidth, e.customPatternHeight, src)) return;
    for (int c = 0; c < 4; ++c) Px(e, px, py)[c] = src[c];
  };
  if (ax > ay) {
    float err = ay - ax / 2;
    // Steps before painting and stops one short: from x 0 to 5 it paints columns 1 to 4, and equal
    // end points paint nothing.
    while (std::abs(x - x1) > 1) {
      if (err >= 0) y += sy, err -= ax;
      x += sx;
      paint(x, y);
      // Spans the minor axis: size 3 covers y - 1 to y + 1, size 4 covers y - 2 to y + 1. At size
      // 0 only the paint call above leaves a pixel.
      for (int j = 0; j < size; ++j) paint(x, y - half + j);
      err += ay;
    }
  } else {
    float err = ax - ay / 2;
    while (std::abs(y - y1) > 1) {
      if (err >= 0) x += sx, err -= ay;
      y += sy;
      paint(x, y);
      for (int j = 0; j < size; ++j) paint(x - half + j, y);
      err += ax;
    }
  }
}
}  // namespace brushref
