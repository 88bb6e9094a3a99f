// One frame of a brush stroke as the paint screen runs it: input, the single-pointer driver stamping a 64 x 64
// bitmap brush that moves 20 canvas pixels a frame, the upload of the 1024 x 1024 canvas and the frame's draw,
// headless (software renderer on the offscreen surface). Compare with BM_CanvasUploadAndDraw, which is the
// upload and draw alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/graphics/Texture.h"
#include "engine/core/Transform.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/Tinctor.h"
#include "BenchSupport.h"

namespace {

constexpr int kCanvas = 1024;
constexpr int kBrush = 64;
constexpr float kQuad = 720;  // world units (screen pixels) of the canvas quad
constexpr float kStep = 20;   // canvas pixels per frame

std::shared_ptr<engine::Texture2D> Brush() {
  auto brush = std::make_shared<engine::Texture2D>(kBrush, kBrush);
  std::vector<engine::Color32> texels;
  for (int y = 0; y < kBrush; ++y)
    for (int x = 0; x < kBrush; ++x) {
      const int dx = 2 * x - (kBrush - 1), dy = 2 * y - (kBrush - 1);
      texels.push_back({40, 90, 200, static_cast<std::uint8_t>(dx * dx + dy * dy <= kBrush * kBrush ? 200 : 0)});
    }
  brush->SetPixels32(texels);
  return brush;
}

// withUndo: the stroke is recorded, and handed to the undo history at the end of each pass over the canvas.
void StrokeFrame(benchmark::State& state, bool withUndo) {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.frames = 1 << 30;  // a run of known length: frames are not held to the 60 Hz clock
  auto platform = engine::SdlPlatform::Create(options);
  if (!platform) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  engine::SdlPlatform* sdl = platform.get();
  engine::Engine eng(options, std::move(platform));

  engine::GameObject* cam = eng.activeScene().CreateObject("Main Camera", nullptr, false);
  cam->tag = "MainCamera";
  cam->transform()->localPosition = {640, 360, -10};
  cam->AddComponent<engine::Camera>();
  engine::GameObject* quad = eng.activeScene().CreateObject("Canvas", nullptr, false);
  quad->layer = 8;
  quad->transform()->localPosition = {640, 360, 0};
  auto mesh = std::make_shared<engine::Mesh>();
  const float h = kQuad / 2;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  quad->AddComponent<engine::MeshFilter>()->mesh = mesh;
  quad->AddComponent<engine::MeshCollider>();
  quad->AddComponent<engine::MeshRenderer>()->material =
      std::make_shared<engine::Material>("Canvas", engine::Shader::Canvas());
  auto* paint = quad->AddComponent<Tinctor::Tinctor>();
  paint->paintLayerMask = 1 << 8;
  paint->tex = std::make_shared<engine::Texture2D>(kCanvas, kCanvas);  // the canvas size at start-up
  paint->filterMode = engine::FilterMode::Bilinear;                    // drawn as BM_CanvasUploadAndDraw draws
  Tinctor::PaintUndoManager* undo = nullptr;
  if (withUndo) {
    undo = quad->AddComponent<Tinctor::PaintUndoManager>();
    undo->snapshotFrequency = 1 << 30;  // a frame of a stroke, not the writing of snapshot files
  }
  eng.Frame();
  paint->SetBitmapBrush(Brush(), Tinctor::BrushProperties::Default, true, true, {0.2f, 0.4f, 0.9f, 1}, false, true,
                        nullptr);

  // Canvas position c is screen position 280 + c * 720 / 1024; passes go left to right along rows.
  const float scale = kQuad / kCanvas;
  const auto screen = [&](float cx, float cy) { return engine::Vector2{280 + cx * scale, cy * scale}; };
  float cx = kBrush, cy = kBrush;
  const auto press = [&] {
    paint->drawEnabled = paint->drawIntended = true;
    eng.input.QueuePointerDown(screen(cx, cy));
    eng.Frame();
  };
  press();
  const long uploadsBefore = sdl->renderer().textureUploads();
  long untimedFrames = 0;
  for (auto _ : state) {
    if (cx + kStep > kCanvas - kBrush) {  // the next pass: release and press again, untimed
      state.PauseTiming();
      eng.input.QueuePointerUp(screen(cx, cy));
      eng.Frame();
      cx = kBrush;
      cy = cy + 3 * kBrush > kCanvas ? kBrush : cy + kBrush;
      press();
      untimedFrames += 1;  // the press stamps; the release changes nothing
      state.ResumeTiming();
    }
    cx += kStep;
    eng.input.QueuePointerMove(screen(cx, cy));
    eng.Frame();
  }
  // The canvas was cleared to white: the first stamp of the first pass must be there.
  const std::size_t first = 4 * (static_cast<std::size_t>(kBrush) * kCanvas + kBrush + static_cast<int>(kStep));
  if (paint->pixels.size() <= first || paint->pixels[first] == 255) state.SkipWithError("the stroke painted nothing");
  state.counters["uploads/iter"] = static_cast<double>(sdl->renderer().textureUploads() - uploadsBefore - untimedFrames) /
                                   static_cast<double>(state.iterations());
  if (undo) state.counters["steps"] = static_cast<double>(undo->StepCount());
}

void BM_StrokeFrame(benchmark::State& state) { StrokeFrame(state, false); }
void BM_StrokeFrameRecorded(benchmark::State& state) { StrokeFrame(state, true); }
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeFrameRecorded)->Unit(benchmark::kMillisecond);

}  // namespace
