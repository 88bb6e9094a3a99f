// Whole frames of the Demo scene, headless at 1280 x 720 with the software renderer on the offscreen surface:
// one while a finger strokes across the canvas, one while nothing changes. Compare with
// BM_EmptyFrameHeadless, the cost of drawing an empty screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "BenchSupport.h"

namespace {

std::unique_ptr<engine::Engine> DemoEngine() {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.scene = "Demo";
  auto platform = engine::SdlPlatform::Create(options);
  if (!platform) return nullptr;
  auto eng = std::make_unique<engine::Engine>(options, std::move(platform));
  scenes::RegisterScenes(*eng);
  if (!eng->LoadSceneNow("Demo")) return nullptr;
  for (int i = 0; i < 3; ++i) eng->Frame();  // Start, the first upload and draw
  return eng;
}

// The screen point of a spot on a circle inside the canvas (the middle of the screen, a little up).
engine::Vector2 StrokePoint(engine::Engine& eng, int step) {
  engine::Vector3 centre = eng.Find("Canvas/PaintPanel")->transform()->position();
  float a = static_cast<float>(step) * 0.05f;
  engine::Vector3 world{centre.x + 150 * std::cos(a), centre.y + 150 * std::sin(a), 0};
  return engine::Camera::MainView(eng).WorldToScreenPoint(world).xy();
}

// A stroke with the demo's default bitmap brush, one pointer move a frame; every 120 frames the finger lifts
// and goes down again, so the undo history takes a step (and every tenth step a snapshot) as in a session.
void BM_DemoSceneFrame(benchmark::State& state) {
  auto eng = DemoEngine();
  if (!eng) {
    state.SkipWithError("no Demo scene");
    return;
  }
  int step = 0;
  eng->input.QueuePointerDown(StrokePoint(*eng, step));
  for (auto _ : state) {
    ++step;
    if (step % 120 == 0) {
      eng->input.QueuePointerUp(StrokePoint(*eng, step));
      eng->Frame();
      eng->input.QueuePointerDown(StrokePoint(*eng, step));
    } else {
      eng->input.QueuePointerMove(StrokePoint(*eng, step));
    }
    eng->Frame();
  }
}
BENCHMARK(BM_DemoSceneFrame);

// A frame of the Demo scene in which nothing happens.
void BM_IdleFrame(benchmark::State& state) {
  auto eng = DemoEngine();
  if (!eng) {
    state.SkipWithError("no Demo scene");
    return;
  }
  for (auto _ : state) eng->Frame();
}
BENCHMARK(BM_IdleFrame);

}  // namespace
