/*
 * Times the in-place bilinear enlargement of a generated texture, once on all processors and once
 * on a single one, so the two results show what threading gains. Both benchmarks share one loop
 * and differ only in the processor count.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/Texture.h"
#include "paint/TextureScale.h"

namespace {

engine::Texture2D MakeSource() {
  engine::Texture2D tex(1024, 1024);
  std::vector<engine::Color32> colors(static_cast<size_t>(1024) * 1024);
  // Red and blue wrap at 256: texel (300, 5) gets red 44, green 5 and blue 41.
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x)
      colors[static_cast<size_t>(y) * 1024 + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                   static_cast<std::uint8_t>(x ^ y), 255};
  tex.SetPixels32(colors);
  return tex;
}

// Bilinear 1024 x 1024 -> 2048 x 2048, in place, so every round starts from a fresh copy of the source.
// processorCount 0 uses every processor of the machine.
void ScaleBilinear(benchmark::State& state, int processorCount) {
  const engine::Texture2D source = MakeSource();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Texture2D tex = source;
    state.ResumeTiming();
    Tinctor::TextureScale::Bilinear(tex, 2048, 2048, processorCount);
    benchmark::DoNotOptimize(tex.GetRawTextureData().data());
  }
  // Counts destination texels, 4,194,304 per round.
  state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}

void BM_TextureScaleBilinear(benchmark::State& state) { ScaleBilinear(state, 0); }
// Wall time is measured because the calling thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_TextureScaleBilinear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureScaleBilinear_OneThread(benchmark::State& state) { ScaleBilinear(state, 1); }
BENCHMARK(BM_TextureScaleBilinear_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
