#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "BenchSupport.h"

namespace {

// One frame of an empty scene, headless with a fixed frame time, rendered into the offscreen surface.
void BM_EmptyFrameHeadless(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  engine::Engine eng(options, engine::SdlPlatform::Create(options));
  eng.sceneManager.Register("Empty", [](engine::Scene&) {});
  eng.LoadSceneNow("Empty");
  for (auto _ : state) eng.Frame();
}
BENCHMARK(BM_EmptyFrameHeadless);

// The whole app run headless for one frame: engine, platform, scene build (the default scene), first frame,
// shutdown.
void BM_AppStartToFirstFrame(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.frames = 1;
  for (auto _ : state) benchmark::DoNotOptimize(scenes::RunApp(options));
}
BENCHMARK(BM_AppStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
