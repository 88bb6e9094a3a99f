#pragma once

// Headless scenes for the tests: an engine on a fresh data folder, textures from a colour function and
// the canvas object the paint engine sits on.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"
#include "support/TempDir.h"

namespace testing_support {

// An RGBA texture whose pixel (x, y) is color(x, y), applied.
std::shared_ptr<engine::Texture2D> MakeTexture(int width, int height,
                                               const std::function<engine::Color32(int, int)>& color);
std::shared_ptr<engine::Texture2D> SolidTexture(int width, int height, engine::Color32 c);

// The screen rectangle of a UI object through the main camera, origin bottom-left.
engine::Rect ScreenRect(engine::Engine& eng, engine::GameObject* g);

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

// Plays a script segment on a headless engine, then two frames and a screenshot to shotPath, for at most
// maxFrames frames. A finished script quits a headless run, so the quit of the segment before is taken back
// first (with dataDir as the data folder again). Returns an empty string when the segment ended with exit
// code 0; otherwise what went wrong.
std::string PlayScriptSegment(engine::Engine& eng, const std::string& dataDir, const std::string& script,
                              const std::string& shotPath, int maxFrames);

}  // namespace testing_support
