// Random stamps and lines against a literal reference of the brush algorithms, byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "paint/PaintFixture.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {

using paint_test::BareCanvas;
using Tinctor::BrushProperties;
using Tinctor::Bytes;
using Tinctor::Tools::BitmapBrushesTools;
using Tinctor::Tools::VectorBrushesTools;
using Engine = Tinctor::Tinctor;

// The reference: each routine written out as its algorithm reads, loop for loop, with no shortcuts.
// Where the algorithm would read outside a buffer, the guard of the engine's own rules applies: a texel or tile
// texel outside its buffer, or a tile of width or height 0, paints nothing; a lock byte outside the lock mask
// blocks; a mask byte outside the mask does not; a centre outside the canvas is not black.
namespace ref {

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

std::uint8_t Interp(std::uint8_t a, std::uint8_t b, float t) {
  const float tt = Clamp01(t);
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(a) + (static_cast<float>(b) - a) * tt));
}

float Repeat(float v, float length) {
  float r = v - std::floor(v / length) * length;
  if (r < 0.0f) r = 0.0f;
  else if (r > length) r = length;
  return r;
}

bool TileTexel(const Bytes& tile, int x, int y, int width, int rows, std::uint8_t out[4]) {
  if (width <= 0 || rows <= 0 || tile.size() < 4) return false;
  const float u = Repeat(static_cast<float>(x), static_cast<float>(width));
  const float v = Repeat(static_cast<float>(y), static_cast<float>(rows));
  const int k = static_cast<int>(Repeat((v + u * static_cast<float>(width)) * 4.0f, static_cast<float>(tile.size())));
  if (k + 3 >= static_cast<int>(tile.size())) return false;
  for (int c = 0; c < 4; ++c) out[c] = tile[k + c];
  return true;
}

bool Inside(const Engine& e, int x, int y) { return x >= 0 && x < e.texWidth && y >= 0 && y < e.texHeight; }
std::uint8_t* Px(Engine& e, int x, int y) { return &e.pixels[4 * (y * e.texWidth + x)]; }
bool IsBlack(Engine& e, int x, int y) {
  if (!Inside(e, x, y)) return false;
  const std::uint8_t* p = Px(e, x, y);
  return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
}
bool LockPasses(const Engine& e, int x, int y) {
  if (!e.useLockArea) return true;
  const size_t i = 4 * static_cast<size_t>(y * e.texWidth + x);
  return i < e.lockMaskPixels.size() && e.lockMaskPixels[i] == 1;
}

void DrawCircle(int x, int y, Engine& e) {
  if (!e.canDrawOnBlack && IsBlack(e, x, y)) return;
  const int s = e.brushSize;
  if (4 * s * s < 1) return;
  const float t = e.brushAlphaStrength * (e.paintColor.a / 255.0f);
  const std::uint8_t col[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
  for (int i = 0; i < 4 * s * s; ++i) {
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
    if (!TileTexel(tile, px, py, e.customPatternWidth, e.customPatternWidth, texel)) continue;
    std::uint8_t* p = Px(e, px, py);
    const float t = e.brushAlphaStrength * (texel[3] / 255.0f);
    for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], texel[c], t) : texel[c];
  }
}

void DrawRectangle(int px, int py, Engine& e, bool pattern) {
  const int w = e.customBrushWidth, h = e.customBrushHeight;
  if (h < 1) return;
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
      if (!e.canDrawOnBlack && IsBlack(e, x, y)) continue;
      if (!e.canDrawOnBlack && e.useMaskLayerOnly) {
        const size_t m = 4 * static_cast<size_t>(y * e.texWidth + x) + 3;
        if (m < e.maskPixels.size() && e.maskPixels[m] != 0) continue;
      }
      const std::uint8_t* texel = &e.customBrushBytes[b];
      if (texel[3] == 0) continue;
      if (!LockPasses(e, x, y)) continue;
      std::uint8_t src[4];
      switch (e.brushMode) {
        case BrushProperties::Clear: src[0] = e.clearColor.r, src[1] = e.clearColor.g, src[2] = e.clearColor.b,
                                     src[3] = e.clearColor.a; break;
        case BrushProperties::Default: src[0] = e.paintColor.r, src[1] = e.paintColor.g, src[2] = e.paintColor.b,
                                       src[3] = e.paintColor.a; break;
        case BrushProperties::Simple: for (int c = 0; c < 4; ++c) src[c] = texel[c]; break;
        case BrushProperties::Pattern:
          if (!TileTexel(e.patternBrushBytes, x, y, e.customPatternWidth, e.customPatternHeight, src)) continue;
          break;
        default: continue;
      }
      std::uint8_t* p = Px(e, x, y);
      const float t = e.useCustomBrushAlpha ? texel[3] / 255.0f : t0;
      for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], src[c], t) : src[c];
    }
}

// The integer walk; pass(x, y) returns false to end it before the point is handled.
template <typename Pass>
void Walk(engine::Vector2 a, engine::Vector2 b, Pass pass) {
  const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y), x1 = static_cast<int>(b.x),
            y1 = static_cast<int>(b.y);
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  int err = dx - dy, x = x0, y = y0;
  while (true) {
    if (!pass(x, y)) return;
    const bool atEnd = x == x1 && y == y1;
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
    if (atEnd) return;
  }
}

template <typename Stamp>
void SpacedLine(engine::Vector2 a, engine::Vector2 b, int spacing, Stamp stamp) {
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    if (++counter > spacing) stamp(x, y), counter = 0;
    return true;
  });
}

void DrawLineWithVectorBrush(engine::Vector2 a, engine::Vector2 b, Engine& e) {
  const int halfW = e.customBrushWidth >> 1, halfH = e.customBrushHeight >> 1;
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    ++counter;
    if (counter > halfW || counter > halfH) DrawRectangle(x, y, e, false), counter = 0;
    return true;
  });
}

void DrawStampLineWithBrush(engine::Vector2 a, engine::Vector2 b, Engine& e) {
  const int w = e.customBrush ? e.customBrush->width() : e.customBrushWidth;
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    const float ddx = static_cast<float>(x) - b.x, ddy = static_cast<float>(y) - b.y;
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
    while (std::abs(x - x1) > 1) {
      if (err >= 0) y += sy, err -= ax;
      x += sx;
      paint(x, y);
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

}  // namespace ref

enum class Op {
  Circle, VectorPatternCircle, Rectangle, PatternRectangle, Line, LineWithPattern, LineWithVectorBrush,
  CustomBrush, LineWithBrush, StampLine, BitmapPatternCircle, LineBrush, Count
};

const char* Name(Op op) {
  static const char* names[] = {"DrawCircle",       "VectorBrushesTools::DrawPatternCircle", "DrawRectangle",
                                "DrawPatternRectangle", "DrawLine", "DrawLineWithPattern", "DrawLineWithVectorBrush",
                                "DrawCustomBrush2", "DrawLineWithBrush", "DrawStampLineWithBrush",
                                "BitmapBrushesTools::DrawPatternCircle", "DrawLineBrush"};
  return names[static_cast<int>(op)];
}

struct Trial {
  std::mt19937 rng;
  explicit Trial(std::uint32_t seed) : rng(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  std::uint8_t Byte() {
    // Mostly ordinary values, with the bytes that matter to the tests over-represented.
    static const std::uint8_t special[] = {0, 0, 0, 1, 2, 127, 128, 255, 255};
    return Chance(0.4) ? special[Int(0, 8)] : static_cast<std::uint8_t>(Int(0, 255));
  }
  Bytes RandomBytes(size_t n) {
    Bytes b(n);
    for (auto& v : b) v = Byte();
    return b;
  }
  // A coordinate near or across an edge of [0, extent), or anywhere inside.
  float Coordinate(int extent) {
    switch (Int(0, 3)) {
      case 0: return Real(-8.0f, 3.0f);
      case 1: return Real(extent - 3.0f, extent + 8.0f);
      default: return Real(-2.0f, extent + 2.0f);
    }
  }
  int Size() { return Chance(0.25) ? Int(-2, 1) : Int(2, 9); }
};

void Randomise(Trial& r, Engine& e) {
  e.texWidth = r.Int(1, 24);
  e.texHeight = r.Int(1, 24);
  const size_t n = 4 * static_cast<size_t>(e.texWidth) * e.texHeight;
  e.pixels = r.RandomBytes(n);
  // Black pixels and all-zero pixels, so that the black test meets both.
  for (size_t i = 0; i < n; i += 4)
    if (r.Chance(0.15)) {
      e.pixels[i] = e.pixels[i + 1] = e.pixels[i + 2] = 0;
      e.pixels[i + 3] = r.Chance(0.7) ? static_cast<std::uint8_t>(r.Int(1, 255)) : 0;
    }
  e.lockMaskPixels = r.Chance(0.1) ? r.RandomBytes(static_cast<size_t>(r.Int(0, static_cast<int>(n)))) : r.RandomBytes(n);
  e.maskPixels = r.Chance(0.1) ? Bytes{} : r.RandomBytes(n);
  e.useLockArea = r.Chance(0.5);
  e.useMaskLayerOnly = r.Chance(0.5);
  e.canDrawOnBlack = r.Chance(0.5);
  e.useAdditiveColors = r.Chance(0.6);
  e.useCustomBrushAlpha = r.Chance(0.5);
  e.brushAlphaStrength = r.Chance(0.2) ? r.Real(-0.5f, 1.5f) : r.Real(0.0f, 1.0f);
  e.paintColor = {r.Byte(), r.Byte(), r.Byte(), r.Byte()};
  e.clearColor = {r.Byte(), r.Byte(), r.Byte(), r.Byte()};
  e.brushSize = r.Size();
  static const BrushProperties modes[] = {BrushProperties::Clear, BrushProperties::Default, BrushProperties::Simple,
                                          BrushProperties::Pattern, static_cast<BrushProperties>(7)};
  e.brushMode = modes[r.Int(0, 4)];
  e.customBrushWidth = r.Size();
  e.customBrushHeight = r.Size();
  // Brush bytes usually match the size, sometimes fall short of it (as after the line brush's setter).
  const int texels = std::max(0, e.customBrushWidth) * std::max(0, e.customBrushHeight);
  e.customBrushBytes = r.RandomBytes(4 * static_cast<size_t>(r.Chance(0.8) ? texels : r.Int(0, texels)));
  e.customPatternWidth = r.Chance(0.1) ? 0 : r.Int(1, 7);
  e.customPatternHeight = r.Chance(0.7) ? e.customPatternWidth : r.Int(0, 7);
  const int tileTexels = e.customPatternWidth * e.customPatternHeight;
  e.patternBrushBytes = r.RandomBytes(4 * static_cast<size_t>(r.Chance(0.9) ? tileTexels : r.Int(0, tileTexels)));
  e.customBrush = r.Chance(0.8) ? std::make_shared<engine::Texture2D>(r.Int(0, 9), 1) : nullptr;
}

void RunOp(Op op, Trial& r, Engine& e, bool reference) {
  const int x = static_cast<int>(r.Coordinate(e.texWidth)), y = static_cast<int>(r.Coordinate(e.texHeight));
  const engine::Vector2 a{r.Coordinate(e.texWidth), r.Coordinate(e.texHeight)};
  const engine::Vector2 b{r.Coordinate(e.texWidth), r.Coordinate(e.texHeight)};
  const int size = r.Size();
  const bool isPattern = r.Chance(0.5);
  // Sometimes force the centre onto a black pixel.
  if (r.Chance(0.3) && x >= 0 && y >= 0 && x < e.texWidth && y < e.texHeight) {
    std::uint8_t* p = &e.pixels[4 * (y * e.texWidth + x)];
    p[0] = p[1] = p[2] = 0;
    p[3] = 255;
  }
  const Bytes& tile = r.Chance(0.5) ? e.patternBrushBytes : e.customBrushBytes;
  switch (op) {
    case Op::Circle: reference ? ref::DrawCircle(x, y, e) : VectorBrushesTools::DrawCircle(x, y, e); break;
    case Op::VectorPatternCircle:
      reference ? ref::DrawPatternCircle(x, y, e.patternBrushBytes, e.brushSize, e)
                : VectorBrushesTools::DrawPatternCircle(x, y, e);
      break;
    case Op::Rectangle: reference ? ref::DrawRectangle(x, y, e, false) : VectorBrushesTools::DrawRectangle(x, y, e); break;
    case Op::PatternRectangle:
      reference ? ref::DrawRectangle(x, y, e, true) : VectorBrushesTools::DrawPatternRectangle(x, y, e);
      break;
    case Op::Line:
      reference ? ref::SpacedLine(a, b, e.brushSize >> 1, [&](int px, int py) { ref::DrawCircle(px, py, e); })
                : VectorBrushesTools::DrawLine(a, b, e);
      break;
    case Op::LineWithPattern:
      reference ? ref::SpacedLine(a, b, e.brushSize >> 1,
                                  [&](int px, int py) { ref::DrawPatternCircle(px, py, e.patternBrushBytes, e.brushSize, e); })
                : VectorBrushesTools::DrawLineWithPattern(a, b, e);
      break;
    case Op::LineWithVectorBrush:
      reference ? ref::DrawLineWithVectorBrush(a, b, e) : VectorBrushesTools::DrawLineWithVectorBrush(a, b, e);
      break;
    case Op::CustomBrush: reference ? ref::DrawCustomBrush2(x, y, e) : BitmapBrushesTools::DrawCustomBrush2(x, y, e); break;
    case Op::LineWithBrush:
      reference ? ref::SpacedLine(a, b, (e.brushSize >> 1) / 2, [&](int px, int py) { ref::DrawCustomBrush2(px, py, e); })
                : BitmapBrushesTools::DrawLineWithBrush(a, b, e);
      break;
    case Op::StampLine:
      reference ? ref::DrawStampLineWithBrush(a, b, e) : BitmapBrushesTools::DrawStampLineWithBrush(a, b, e);
      break;
    case Op::BitmapPatternCircle:
      reference ? ref::DrawPatternCircle(x, y, tile, size, e) : BitmapBrushesTools::DrawPatternCircle(x, y, tile, size, e);
      break;
    case Op::LineBrush:
      reference ? ref::DrawLineBrush(a, b, size, isPattern, tile, e)
                : BitmapBrushesTools::DrawLineBrush(a, b, size, isPattern, tile, e);
      break;
    case Op::Count: break;
  }
}

TEST(BrushDifferential, EveryRasteriserMatchesTheLiteralAlgorithmOnRandomInput) {
  engine::LogCapture quiet;  // the pattern rectangle logs on every call
  constexpr std::uint32_t kBaseSeed = 20240611;
  constexpr int kTrialsPerOp = 1500;
  for (int o = 0; o < static_cast<int>(Op::Count); ++o) {
    const Op op = static_cast<Op>(o);
    for (int trial = 0; trial < kTrialsPerOp; ++trial) {
      const std::uint32_t seed = kBaseSeed + static_cast<std::uint32_t>(o * kTrialsPerOp + trial);
      BareCanvas actual(1, 1), expected(1, 1);
      Trial setupA(seed), setupB(seed);
      Randomise(setupA, actual.paint);
      Randomise(setupB, expected.paint);
      RunOp(op, setupA, actual.paint, false);
      RunOp(op, setupB, expected.paint, true);
      ASSERT_TRUE(paint_test::SameCanvas(actual.paint.pixels, expected.paint.pixels, actual.paint.texWidth))
          << Name(op) << ", seed " << seed << " (canvas " << actual.paint.texWidth << " x " << actual.paint.texHeight
          << ")";
    }
  }
}

}  // namespace
