// Brush rasterisers against the literal loops of their algorithms. Each benchmark first paints the same
// sequence of stamps with both and stops with an error if a single byte differs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "paint/Tinctor.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {

using Tinctor::BrushProperties;
using Tinctor::Bytes;
using Tinctor::Tools::BitmapBrushesTools;
using Tinctor::Tools::VectorBrushesTools;

constexpr int kCanvas = 1024;

// The literal loops, as the algorithms read.
namespace literal {

std::uint8_t Interp(std::uint8_t a, std::uint8_t b, float t) {
  const float tt = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(a) + (static_cast<float>(b) - a) * tt));
}

bool IsBlack(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0; }

void DrawCircle(int x, int y, Tinctor::Tinctor& e) {
  if (!e.canDrawOnBlack && IsBlack(&e.pixels[4 * (y * e.texWidth + x)])) return;
  const int s = e.brushSize;
  if (4 * s * s < 1) return;
  const float t = e.brushAlphaStrength * (e.paintColor.a / 255.0f);
  const std::uint8_t col[4] = {e.paintColor.r, e.paintColor.g, e.paintColor.b, e.paintColor.a};
  for (int i = 0; i < 4 * s * s; ++i) {
    const int dx = i % (2 * s) - s, dy = i / (2 * s) - s;
    if (!(dx * dx + dy * dy < s * s)) continue;
    const int px = x + dx, py = y + dy;
    if (px < 0 || px >= e.texWidth || py < 0 || py >= e.texHeight) continue;
    const int idx = 4 * (py * e.texWidth + px);
    if (e.useLockArea && e.lockMaskPixels[idx] != 1) continue;
    std::uint8_t* p = &e.pixels[idx];
    if (e.useAdditiveColors)
      for (int c = 0; c < 4; ++c) p[c] = Interp(p[c], col[c], t);
    else
      for (int c = 0; c < 4; ++c) p[c] = col[c];
  }
}

void DrawCustomBrush2(int px, int py, Tinctor::Tinctor& e) {
  const int w = e.customBrushWidth, h = e.customBrushHeight;
  if (h < 1) return;
  const int startX = px - w / 2, startY = py - h / 2;
  const float t0 = e.brushAlphaStrength * (e.paintColor.a / 255.0f);
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) {
      const int x = startX + k, y = startY + i;
      if (x < 0 || x >= e.texWidth || y < 0 || y >= e.texHeight) continue;
      const int b = 4 * (i * w + k);
      if (b + 3 >= static_cast<int>(e.customBrushBytes.size())) continue;
      const int idx = 4 * (y * e.texWidth + x);
      if (!e.canDrawOnBlack && IsBlack(&e.pixels[idx])) continue;
      if (!e.canDrawOnBlack && e.useMaskLayerOnly && e.maskPixels[idx + 3] != 0) continue;
      const std::uint8_t* texel = &e.customBrushBytes[b];
      if (texel[3] == 0) continue;
      if (e.useLockArea && e.lockMaskPixels[idx] != 1) continue;
      std::uint8_t src[4];
      switch (e.brushMode) {
        case BrushProperties::Clear: src[0] = e.clearColor.r, src[1] = e.clearColor.g, src[2] = e.clearColor.b,
                                     src[3] = e.clearColor.a; break;
        case BrushProperties::Default: src[0] = e.paintColor.r, src[1] = e.paintColor.g, src[2] = e.paintColor.b,
                                       src[3] = e.paintColor.a; break;
        case BrushProperties::Simple: for (int c = 0; c < 4; ++c) src[c] = texel[c]; break;
        default: continue;
      }
      std::uint8_t* p = &e.pixels[idx];
      const float t = e.useCustomBrushAlpha ? texel[3] / 255.0f : t0;
      for (int c = 0; c < 4; ++c) p[c] = e.useAdditiveColors ? Interp(p[c], src[c], t) : src[c];
    }
}

}  // namespace literal

// A 1024 x 1024 canvas of varied colours, with a bitmap brush of the given size whose alpha varies per texel.
std::unique_ptr<Tinctor::Tinctor> MakeCanvas(int brush) {
  auto paint = std::make_unique<Tinctor::Tinctor>();
  paint->texWidth = paint->texHeight = kCanvas;
  paint->pixels.resize(4 * kCanvas * kCanvas);
  std::mt19937 rng(7);
  for (auto& b : paint->pixels) b = static_cast<std::uint8_t>(rng());
  paint->brushSize = 24;
  paint->useAdditiveColors = true;
  paint->paintColor = {40, 160, 220, 255};
  paint->brushMode = BrushProperties::Default;
  paint->useCustomBrushAlpha = true;
  paint->customBrushWidth = paint->customBrushHeight = brush;
  paint->customBrushBytes.resize(4 * static_cast<size_t>(brush) * brush);
  for (int i = 0; i < brush * brush; ++i) {
    // A soft round brush: opaque in the middle, fading out, transparent in the corners.
    const int x = i % brush - brush / 2, y = i / brush - brush / 2;
    const int d2 = x * x + y * y, r2 = (brush / 2) * (brush / 2);
    const int alpha = d2 >= r2 ? 0 : 255 - 255 * d2 / r2;
    for (int c = 0; c < 3; ++c) paint->customBrushBytes[4 * i + c] = static_cast<std::uint8_t>(rng());
    paint->customBrushBytes[4 * i + 3] = static_cast<std::uint8_t>(alpha);
  }
  return paint;
}

// Stamp centres spread over the canvas, some across its edges.
const std::vector<std::pair<int, int>>& Centres() {
  static const std::vector<std::pair<int, int>> centres = [] {
    std::vector<std::pair<int, int>> out;
    std::mt19937 rng(11);
    for (int i = 0; i < 256; ++i)
      out.emplace_back(static_cast<int>(rng() % (kCanvas + 40)) - 20, static_cast<int>(rng() % (kCanvas + 40)) - 20);
    return out;
  }();
  return centres;
}

template <typename Fast, typename Slow>
bool SameOutput(int brush, Fast fast, Slow slow) {
  auto a = MakeCanvas(brush), b = MakeCanvas(brush);
  for (int round = 0; round < 3; ++round)
    for (auto [x, y] : Centres()) {
      fast(x, y, *a);
      slow(x, y, *b);
    }
  return a->pixels == b->pixels;
}

template <typename Stamp>
void RunStamps(benchmark::State& state, int brush, bool identical, Stamp stamp) {
  if (!identical) {
    state.SkipWithError("the rasteriser's output differs from the literal loop");
    return;
  }
  auto paint = MakeCanvas(brush);
  const auto& centres = Centres();
  size_t next = 0;
  for (auto _ : state) {
    auto [x, y] = centres[next];
    next = (next + 1) % centres.size();
    stamp(x, y, *paint);
    benchmark::DoNotOptimize(paint->pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

bool CircleOutputsAgree() {
  static const bool same = SameOutput(64, VectorBrushesTools::DrawCircle, literal::DrawCircle);
  return same;
}
bool BrushOutputsAgree() {
  static const bool same = SameOutput(64, BitmapBrushesTools::DrawCustomBrush2, literal::DrawCustomBrush2);
  return same;
}

void BM_DrawCircleBlended(benchmark::State& state) {
  RunStamps(state, 64, CircleOutputsAgree(), VectorBrushesTools::DrawCircle);
}
void BM_DrawCircleBlended_Baseline(benchmark::State& state) {
  RunStamps(state, 64, CircleOutputsAgree(), literal::DrawCircle);
}
void BM_DrawCustomBrush2(benchmark::State& state) {
  RunStamps(state, 64, BrushOutputsAgree(), BitmapBrushesTools::DrawCustomBrush2);
}
void BM_DrawCustomBrush2_Baseline(benchmark::State& state) {
  RunStamps(state, 64, BrushOutputsAgree(), literal::DrawCustomBrush2);
}

// A stroke across the whole canvas with a 24-pixel brush: every 7th of the 1024 visited points is stamped.
void BM_DrawLineWithBrush(benchmark::State& state) {
  auto paint = MakeCanvas(24);
  const engine::Vector2 start{0, 500}, end{kCanvas - 1, 530};
  const std::int64_t stampsPerLine = kCanvas / ((paint->brushSize >> 1) / 2 + 1);
  for (auto _ : state) {
    BitmapBrushesTools::DrawLineWithBrush(start, end, *paint);
    benchmark::DoNotOptimize(paint->pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["stamps"] =
      benchmark::Counter(static_cast<double>(state.iterations() * stampsPerLine), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DrawCircleBlended);
BENCHMARK(BM_DrawCircleBlended_Baseline);
BENCHMARK(BM_DrawCustomBrush2);
BENCHMARK(BM_DrawCustomBrush2_Baseline);
BENCHMARK(BM_DrawLineWithBrush);
