#include <benchmark/benchmark.h>

#include "PaintScreen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "scenes/GameplayScene.h"

namespace {

void Press(engine::Engine& eng, const char* path) {
  if (engine::GameObject* g = eng.Find(path))
    if (auto* b = g->GetComponent<engine::Button>()) b->Press();
  eng.Frame();
}

// The paint screen at rest (fill tool, nothing touched): what every frame costs before any painting.
void BM_GameplayIdleFrame(benchmark::State& state) {
  bench::PaintScreen screen;
  engine::Engine& eng = screen.eng();
  for (auto _ : state) eng.Frame();
}
BENCHMARK(BM_GameplayIdleFrame);

// One frame of the paint screen while a stroke of the largest soft brush sweeps across the canvas (the mouse
// held, 16 screen pixels a frame, back and forth), headless at 1280 x 720: input, drivers, stamping, the
// canvas upload and the render of the whole screen.
void BM_GameplayStrokeFrame(benchmark::State& state) {
  bench::PaintScreen screen;
  engine::Engine& eng = screen.eng();
  Press(eng, "Canvas/SubMenus/Tools/Brush");
  Press(eng, "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/BrushFamily6");
  if (engine::GameObject* g = eng.Find("Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/BrushControls/BrushSize"))
    g->GetComponent<engine::Slider>()->SetValue(4);

  const engine::CameraView view = engine::Camera::MainView(eng);
  const scenes::GameplayWindow window = scenes::GameplayWindowFor(view.screenWidth, view.screenHeight);
  const float half = window.side / 2 - 40;
  const engine::Vector2 centre = view.WorldToScreenPoint({window.centreX, window.centreY, 0}).xy();
  const float left = centre.x - half * view.scale(), right = centre.x + half * view.scale();
  engine::Vector2 at{left, centre.y};
  float step = 16;
  eng.input.QueuePointerDown(at);
  for (int i = 0; i < 5; ++i) eng.Frame();  // past the short wait before a brush paints
  for (auto _ : state) {
    at.x += step;
    if (at.x > right || at.x < left) {
      step = -step;
      at.x += 2 * step;
    }
    eng.input.QueuePointerMove(at);
    eng.Frame();
  }
  eng.input.QueuePointerUp(at);
  eng.Frame();
}
BENCHMARK(BM_GameplayStrokeFrame);

}  // namespace
