#pragma once

// Headless scenes for the tests: an engine on a fresh data folder, textures from a colour function and
// the canvas object the paint engine sits on.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"
#include "support/TempDir.h"

namespace testing_support {

// An RGBA texture whose pixel (x, y) is color(x, y), applied.
std::shared_ptr<engine::Texture2D> MakeTexture(int width, int height,
                                               const std::function<engine::Color32(int, int)>& color);
std::shared_ptr<engine::Texture2D> SolidTexture(int width, int height, engine::Color32 c);

// A headless engine whose data folder is a fresh temporary folder; fixedDeltaTime 0 keeps the default.
struct HeadlessEngine {
  TempDir dir;
  engine::Engine eng;

  explicit HeadlessEngine(double fixedDeltaTime = 0);
};

// A headless engine with one canvas object carrying a mesh filter, a mesh renderer and a raw image.
struct CanvasScene : HeadlessEngine {
  engine::GameObject* object = nullptr;
  std::shared_ptr<engine::Material> material;

  explicit CanvasScene(const std::string& materialName = "Canvas",
                       const engine::Shader& shader = engine::Shader::Canvas(), bool withFilter = true,
                       bool withMesh = true);
  Tinctor::Tinctor& AddPaint();
};

}  // namespace testing_support
