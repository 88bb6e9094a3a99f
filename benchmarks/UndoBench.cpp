// Undo history on a 1024 x 1024 canvas: undo cost is bounded by snapshotFrequency, not by the history's length,
// and the step that writes a snapshot costs about one copy of the canvas (the file is written on a worker).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/StrokeRecorder.h"
#include "paint/Tinctor.h"

namespace {

constexpr int kSize = 1024;

std::shared_ptr<engine::Texture2D> BrushImage(int n) {
  auto texture = std::make_shared<engine::Texture2D>(n, n);
  std::vector<engine::Color32> texels;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int dx = 2 * x - (n - 1), dy = 2 * y - (n - 1);
      texels.push_back({40, 160, 220, static_cast<std::uint8_t>(dx * dx + dy * dy <= n * n ? 200 : 0)});
    }
  texture->SetPixels32(texels);
  return texture;
}

// A canvas with its undo history in a folder of its own; the log is silenced while it lives.
class UndoCanvas {
public:
  explicit UndoCanvas(int frequency) {
    dir_ = std::filesystem::temp_directory_path() / ("colour-meadow-undo-bench-" + std::to_string(frequency));
    std::filesystem::create_directories(dir_);
    previousSink_ = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    eng_ = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .dataDir = dir_.string()});
    engine::GameObject* panel = eng_->activeScene().CreateObject("PaintPanel");
    paint = panel->AddComponent<Tinctor::Tinctor>();
    paint->texWidth = kSize;
    paint->texHeight = kSize;
    paint->pixels.assign(std::size_t{4} * kSize * kSize, 255);
    paint->tex = std::make_shared<engine::Texture2D>(kSize, kSize);
    paint->undoPixels = std::make_shared<const Tinctor::Bytes>(paint->pixels);
    undo = panel->AddComponent<Tinctor::PaintUndoManager>();
    undo->snapshotFrequency = frequency;
    paint->SetBitmapBrush(BrushImage(32), Tinctor::BrushProperties::Default, true, true, {0.9f, 0.2f, 0.3f, 1}, false,
                          false, nullptr);
    paint->drawMode = Tinctor::DrawMode::CustomBrush;
  }
  ~UndoCanvas() {
    undo->WaitForSnapshotWrites();
    eng_.reset();
    engine::Log::SetSink(previousSink_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // One brush stroke of 24 stamps joined by brush lines, as the brush driver draws a drag.
  void Stroke() {
    std::uniform_real_distribution<float> at(40.0f, kSize - 40.0f);
    engine::Vector2 p{at(rng_), at(rng_)};
    Tinctor::Record::StartStep(*paint, 0);
    for (int i = 0; i < 24; ++i) {
      const engine::Vector2 next{std::fmin(p.x + 9.5f, kSize - 1.0f), p.y + 3.25f * ((i % 5) - 2)};
      Tinctor::Record::DrawCustomBrush2(static_cast<int>(next.x), static_cast<int>(next.y), *paint);
      Tinctor::Record::DrawLineWithBrush(p, next, *paint);
      paint->drawUndoStep->drawCoordinates.push_back(next);
      p = next;
    }
    Tinctor::Record::HandOver(*paint);
  }

  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;

private:
  std::filesystem::path dir_;
  engine::Log::Sink previousSink_;
  std::unique_ptr<engine::Engine> eng_;
  std::mt19937 rng_{7};
};

// Undo of the newest of n steps (frequency 10): the step made the newest snapshot, so the one before it is read
// and nine steps are replayed, however long the history. Redo (not timed) puts the step back.
void UndoAfterSteps(benchmark::State& state, int n) {
  UndoCanvas canvas(10);
  for (int i = 0; i < n; ++i) canvas.Stroke();
  canvas.undo->WaitForSnapshotWrites();
  for (auto _ : state) {
    canvas.undo->UndoLastStep();
    state.PauseTiming();
    canvas.undo->RedoLastStep();
    canvas.undo->WaitForSnapshotWrites();
    state.ResumeTiming();
  }
}

void BM_UndoAfter20Steps(benchmark::State& state) { UndoAfterSteps(state, 20); }
void BM_UndoAfter200Steps(benchmark::State& state) { UndoAfterSteps(state, 200); }
BENCHMARK(BM_UndoAfter20Steps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UndoAfter200Steps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame that hands over a step which makes a snapshot (frequency 1). The file is written on the worker while
// the next steps are painted; here the wait for it and the reset of the history are not timed.
void BM_AddStepWithSnapshot(benchmark::State& state) {
  UndoCanvas canvas(1);
  for (auto _ : state) {
    state.PauseTiming();
    canvas.undo->WaitForSnapshotWrites();
    canvas.undo->ClearSteps();
    auto step = std::make_shared<Tinctor::UStep>();
    state.ResumeTiming();
    canvas.undo->AddStep(std::move(step));
  }
}
BENCHMARK(BM_AddStepWithSnapshot)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A 1000-action session (frequency 10): the time of the session and, as counters, the bytes its snapshot files
// take on disk and what one raw canvas per snapshot would have taken.
void BM_UndoCacheAfter1000Steps(benchmark::State& state) {
  for (auto _ : state) {
    UndoCanvas canvas(10);
    for (int i = 0; i < 1000; ++i) canvas.Stroke();
    canvas.undo->WaitForSnapshotWrites();
    state.counters["cache_MB"] = static_cast<double>(canvas.undo->SnapshotBytesOnDisk()) / 1e6;
    state.counters["raw_MB"] =
        static_cast<double>(canvas.undo->UndoSnapshots().size() * canvas.paint->pixels.size()) / 1e6;
  }
}
BENCHMARK(BM_UndoCacheAfter1000Steps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One copy of the canvas as the app meets it: source and destination rotate through 128 MiB each, four times
// what the last-level cache holds, so every copy reads and writes memory, whatever the machine is doing.
// Copying one pair again and again runs from the cache on a quiet machine and from memory on a busy one, which
// moved every ratio against it two- or threefold; that figure stays as BM_CanvasCopyCached_Baseline.
void BM_CanvasCopy_Baseline(benchmark::State& state) {
  constexpr std::size_t kCanvasBytes = std::size_t{4} * kSize * kSize;
  constexpr std::size_t kRing = 32;
  std::vector<std::uint8_t> sources(kRing * kCanvasBytes, 255), targets(sources.size());
  // Touch every page of the destinations once, so the first round does not count page faults.
  std::memset(targets.data(), 0, targets.size());
  std::size_t next = 0;
  for (auto _ : state) {
    // Odd steps through the ring keep the source and destination of one copy apart in the cache sets.
    std::memcpy(targets.data() + next * kCanvasBytes, sources.data() + ((next * 7 + 3) % kRing) * kCanvasBytes,
                kCanvasBytes);
    benchmark::ClobberMemory();
    next = (next + 1) % kRing;
  }
  state.counters["ring_MiB"] = static_cast<double>(2 * sources.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CanvasCopy_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same copy of one pair of buffers again and again: what a copy costs when the canvas is in the cache.
void BM_CanvasCopyCached_Baseline(benchmark::State& state) {
  std::vector<std::uint8_t> source(std::size_t{4} * kSize * kSize, 255), target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasCopyCached_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
