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
#include "support/BrushReference.h"
#include "support/PixelGrid.h"

namespace {

using paint_test::BareCanvas;
using Tinctor::BrushProperties;
using Tinctor::Bytes;
using Tinctor::Tools::BitmapBrushesTools;
using Tinctor::Tools::VectorBrushesTools;
using Engine = Tinctor::Tinctor;

namespace ref = brushref;

// The numeric values index the table in Name and, times the trial count, offset the seeds, so a
// new operation needs its name at the same position there and a case in RunOp. Count stays last
// because the test loops up to it.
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

// Wraps one seeded generator behind the draws the test needs. Each draw advances rng, so two
// Trials built from one seed agree only while the same draws are made in the same order on both.
struct Trial {
  std::mt19937 rng;
  explicit Trial(std::uint32_t seed) : rng(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  std::uint8_t Byte() {
    // Mostly ordinary values, with the bytes that matter to the tests over-represented.
    static const std::uint8_t special[] = {0, 0, 0, 1, 2, 127, 128, 255, 255};
    // Zero turns up in about 14 percent of the bytes: 0.4 * 3/9 from the table plus 0.6 / 256 from
    // the even draw.
    return Chance(0.4) ? special[Int(0, 8)] : static_cast<std::uint8_t>(Int(0, 255));
  }
  Bytes RandomBytes(size_t n) {
    Bytes b(n);
    for (auto& v : b) v = Byte();
    return b;
  }
  // A coordinate near or across an edge of [0, extent), or anywhere inside.
  float Coordinate(int extent) {
    // The values 2 and 3 both reach default, so half the coordinates span the whole extent and a
    // quarter crowd each edge.
    switch (Int(0, 3)) {
      case 0: return Real(-8.0f, 3.0f);
      case 1: return Real(extent - 3.0f, extent + 8.0f);
      default: return Real(-2.0f, extent + 2.0f);
    }
  }
  int Size() { return Chance(0.25) ? Int(-2, 1) : Int(2, 9); }
};

// Fills an engine's paint state from r. Later draws depend on earlier ones (n on the canvas size,
// brush bytes on the brush size), and the calls inside the braced colours run left to right, so
// equal seeds give equal engines.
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

// Runs op on e, through the reference when reference is true and through the real brush otherwise.
// All arguments are drawn before the switch, whether or not op uses them, and r.Chance comes first
// in the black-pixel condition, so the draws do not depend on which side runs.
void RunOp(Op op, Trial& r, Engine& e, bool reference) {
  // The cast truncates towards zero, so -0.9 becomes column 0, not -1.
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
  // A reference into this engine's own buffers, so nothing is copied here and each side reads the
  // tile of the engine it paints on.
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
      // The reference line is a series of DrawCircle stamps. SpacedLine receives half the brush
      // size, rounded down: a size of 9 gives 4, and -1 stays -1.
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
      // This halves twice, so sizes below 4 pass 0: 3 >> 1 is 1, and 1 / 2 is 0. A size of 9
      // passes 2.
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
      // Each pair of operation and trial gets its own seed, such as 20243616 for operation 2,
      // trial 5. With the operation's name it is enough to replay a failing trial alone.
      const std::uint32_t seed = kBaseSeed + static_cast<std::uint32_t>(o * kTrialsPerOp + trial);
      BareCanvas actual(1, 1), expected(1, 1);
      // Two generators with one seed, because a shared one would hand the second engine different
      // numbers.
      Trial setupA(seed), setupB(seed);
      Randomise(setupA, actual.paint);
      Randomise(setupB, expected.paint);
      RunOp(op, setupA, actual.paint, false);
      RunOp(op, setupB, expected.paint, true);
      // Only the pixels are compared. The assertion ends the test at the first mismatch, so later
      // operations do not run after a failure.
      ASSERT_TRUE(paint_test::SameCanvas(actual.paint.pixels, expected.paint.pixels, actual.paint.texWidth))
          << Name(op) << ", seed " << seed << " (canvas " << actual.paint.texWidth << " x " << actual.paint.texHeight
          << ")";
    }
  }
}

}  // namespace
