#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "BenchSupport.h"

namespace {

// One frame of an empty scene, headless with a fixed frame time, drawn whole into the offscreen surface: the
// floor of any frame that draws (an unchanged frame is not drawn at all, so each one is marked for drawing).
void BM_EmptyFrameHeadless(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  auto platform = engine::SdlPlatform::Create(options);
  if (!platform) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  engine::Renderer& renderer = platform->renderer();
  engine::Engine eng(options, std::move(platform));
  eng.sceneManager.Register("Empty", [](engine::Scene&) {});
  eng.LoadSceneNow("Empty");
  for (auto _ : state) {
    renderer.Invalidate();
    eng.Frame();
  }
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
