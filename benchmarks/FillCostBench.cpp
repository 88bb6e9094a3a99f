// What a fill costs beyond the pixels it paints, on a 1024 x 1024 canvas: a small cell of a grid drawing
// (exact and with a threshold, which also marks a new lock mask; the threshold fill also as the app taps it,
// recorded into an open undo step), and a maze of 1-pixel corridors that fills half the canvas one short run at
// a time. Compare with BM_CanvasCopy_Baseline (one copy of the canvas).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/undo/StrokeRecorder.h"
#include "support/Maze.h"

namespace {

using Tinctor::Bytes;
using Tinctor::Tools::FloodFillTools;

constexpr int kSize = 1024;
constexpr int kCell = 50;  // grid cells of 50 x 50 pixels inside 1-pixel lines: 2,401 pixels a cell

void Put(Bytes& b, int x, int y, engine::Color32 c) {
  const std::size_t i = 4 * (static_cast<std::size_t>(y) * kSize + x);
  b[i] = c.r, b[i + 1] = c.g, b[i + 2] = c.b, b[i + 3] = c.a;
}

Bytes Grid() {
  Bytes b(4 * static_cast<std::size_t>(kSize) * kSize, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (x % kCell == 0 || y % kCell == 0) Put(b, x, y, {0, 0, 0, 255});
  return b;
}

// A maze of 1-pixel corridors in 1-pixel walls (white in black) covering about half the canvas.
Bytes Maze() {
  Bytes b(4 * static_cast<std::size_t>(kSize) * kSize, 0);
  for (std::size_t i = 3; i < b.size(); i += 4) b[i] = 255;  // black walls
  const std::vector<std::uint8_t> open = testing_support::MazeCorridors(kSize, kSize, 11);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (open[static_cast<std::size_t>(y) * kSize + x]) Put(b, x, y, {255, 255, 255, 255});
  return b;
}

using FillFunction = void (*)(std::int32_t, std::int32_t, Tinctor::Tinctor&);

// Fills the region around the seed again and again, alternating two paint colours so that every iteration
// repaints the whole region. `recorded`: with an undo step open, which records each fill.
void RunFill(benchmark::State& state, const Bytes& picture, int x, int y, std::uint8_t threshold, FillFunction fill,
             bool recorded = false) {
  Tinctor::Tinctor t;
  t.texWidth = kSize;
  t.texHeight = kSize;
  t.pixels = picture;
  t.paintThreshold = threshold;
  t.canDrawOnBlack = true;
  const engine::Color32 a{250, 250, 250, 255}, b{245, 245, 245, 255};
  auto previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  if (recorded) Tinctor::Record::StartStep(t, 0);
  std::int64_t n = 0;
  t.paintColor = a;
  fill(x, y, t);
  std::size_t region = 0;
  for (std::size_t i = 0; i < t.pixels.size(); i += 4) region += t.pixels[i] == a.r;
  for (auto _ : state) {
    t.paintColor = (++n % 2) ? b : a;
    // A step is handed over after a few taps; the open one is emptied now and then so that it does not grow.
    if (recorded && n % 256 == 0) t.drawUndoStep->recording.Clear();
    fill(x, y, t);
    benchmark::DoNotOptimize(t.pixels.data());
    benchmark::DoNotOptimize(t.lockMaskPixels.data());
    benchmark::ClobberMemory();
  }
  engine::Log::SetSink(std::move(previous));
  if (region < 100) state.SkipWithError("the fill painted almost nothing");
  state.counters["region_px"] = static_cast<double>(region);
}

const Bytes& GridPicture() {
  static const Bytes picture = Grid();
  return picture;
}

const Bytes& MazePicture() {
  static const Bytes picture = Maze();
  return picture;
}

void BM_FloodFillSmallCell(benchmark::State& state) {
  RunFill(state, GridPicture(), 525, 525, 10, &FloodFillTools::FloodFill);
}
void BM_FloodFillSmallCellWithThreshold(benchmark::State& state) {
  RunFill(state, GridPicture(), 525, 525, 10, &FloodFillTools::FloodFillWithTreshold);
}
void BM_FloodFillSmallCellWithThresholdRecorded(benchmark::State& state) {
  RunFill(state, GridPicture(), 525, 525, 10, &Tinctor::Record::FloodFillWithTreshold, true);
}
void BM_FloodFillMaze(benchmark::State& state) { RunFill(state, MazePicture(), 0, 0, 10, &FloodFillTools::FloodFill); }
BENCHMARK(BM_FloodFillSmallCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFillSmallCellWithThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFillSmallCellWithThresholdRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMicrosecond);

}  // namespace
