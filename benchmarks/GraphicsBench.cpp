#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/graphics/Texture.h"
#include "BenchSupport.h"

namespace {

// The paint screen's hot path: one byte of a 1024 x 1024 RGBA canvas changes, the texture is applied,
// uploaded and drawn on a 720 x 720 quad once, headless (software renderer on the offscreen surface).
void BM_CanvasUploadAndDraw(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.frames = 1 << 30;  // a run of known length: frames are not held to the 60 Hz clock
  auto platform = engine::SdlPlatform::Create(options);
  if (!platform) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  engine::SdlPlatform* sdl = platform.get();
  engine::Engine eng(options, std::move(platform));

  auto canvas = std::make_shared<engine::Texture2D>(1024, 1024);
  std::span<std::uint8_t> bytes = canvas->MutableRawTextureData();
  // An opaque picture, as a canvas of paper and paint is.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7);
  canvas->Apply();
  engine::GameObject* cam = eng.activeScene().CreateObject("Main Camera", nullptr, false);
  cam->tag = "MainCamera";
  cam->transform()->localPosition = {640, 360, -10};
  cam->AddComponent<engine::Camera>();
  engine::GameObject* quad = eng.activeScene().CreateObject("Canvas", nullptr, false);
  quad->transform()->localPosition = {640, 360, 0};
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{-360, -360, 0}, {-360, 360, 0}, {360, 360, 0}, {360, -360, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  quad->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>("Canvas", engine::Shader::Canvas());
  material->SetTexture("_MainTex", canvas);
  quad->AddComponent<engine::MeshRenderer>()->material = material;

  long uploadsBefore = sdl->renderer().textureUploads();
  size_t i = 0;
  for (auto _ : state) {
    bytes[(i++ * 4096 + 1) % bytes.size()] ^= 0x5a;  // a colour byte, never an alpha byte
    canvas->Apply();
    eng.platform().Render(eng);
  }
  state.counters["uploads/iter"] = static_cast<double>(sdl->renderer().textureUploads() - uploadsBefore) /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanvasUploadAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
