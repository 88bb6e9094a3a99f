// Brush rasterisers against the literal loops of their algorithms (support/BrushReference.h). Each benchmark first paints the same
// sequence of stamps with both and stops with an error if a single byte differs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "paint/Tinctor.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/VectorBrushesTools.h"
#include "support/BrushReference.h"

namespace {

using Tinctor::BrushProperties;
using Tinctor::Bytes;
using Tinctor::Tools::BitmapBrushesTools;
using Tinctor::Tools::VectorBrushesTools;

constexpr int kCanvas = 1024;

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
  static const bool same = SameOutput(64, VectorBrushesTools::DrawCircle, brushref::DrawCircle);
  return same;
}
bool BrushOutputsAgree() {
  static const bool same = SameOutput(64, BitmapBrushesTools::DrawCustomBrush2, brushref::DrawCustomBrush2);
  return same;
}

void BM_DrawCircleBlended(benchmark::State& state) {
  RunStamps(state, 64, CircleOutputsAgree(), VectorBrushesTools::DrawCircle);
}
void BM_DrawCircleBlended_Baseline(benchmark::State& state) {
  RunStamps(state, 64, CircleOutputsAgree(), brushref::DrawCircle);
}
void BM_DrawCustomBrush2(benchmark::State& state) {
  RunStamps(state, 64, BrushOutputsAgree(), BitmapBrushesTools::DrawCustomBrush2);
}
void BM_DrawCustomBrush2_Baseline(benchmark::State& state) {
  RunStamps(state, 64, BrushOutputsAgree(), brushref::DrawCustomBrush2);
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
