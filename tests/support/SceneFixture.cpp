/*
 * Sets up engine scenes and textures for tests, measures UI objects on screen and drives scripted
 * runs. A scene is built in layers: the temporary folder, the engine on it, then the canvas object
 * with its components, and the paint component only when AddPaint is called. Scripted segments can
 * follow one another on the same engine, since each one clears the quit request left by the last
 * before running frames.
 */
#include "support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/platform/Application.h"
#include "engine/platform/Script.h"
#include "engine/ui/Graphic.h"

namespace testing_support {

std::shared_ptr<engine::Texture2D> MakeTexture(int width, int height,
                                               const std::function<engine::Color32(int, int)>& color) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  std::vector<engine::Color32> colors;
  colors.reserve(static_cast<std::size_t>(width) * height);
  // x runs fastest, so color(x, y) lands at index y * width + x: at width 4, (1, 2) is entry 9.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colors.push_back(color(x, y));
  texture->SetPixels32(colors);
  texture->Apply();
  return texture;
}

std::shared_ptr<engine::Texture2D> SolidTexture(int width, int height, engine::Color32 c) {
  return MakeTexture(width, height, [c](int, int) { return c; });
}

engine::Rect ScreenRect(engine::Engine& eng, engine::GameObject* g) {
  const auto corners = g->rectTransform()->GetWorldCorners();
  const engine::CameraView view = engine::Camera::MainView(eng);
  // Corners 0 and 2 are taken as a diagonal. The min and abs below keep the size from going
  // negative when the object is mirrored, but the other two corners are not looked at, so this is
  // no bounding box for a tilted object.
  const engine::Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

// dir is declared before eng, so the folder's path is ready when the engine's options are built,
// and the folder object outlives the engine on destruction. Swapping the two members would break
// both.
HeadlessEngine::HeadlessEngine(double fixedDeltaTime)
    : eng(engine::EngineOptions{.headless = true, .fixedDeltaTime = fixedDeltaTime, .dataDir = dir.str()}) {}

// withMesh matters only together with withFilter; without a filter there is nothing to hold the
// mesh.
CanvasScene::CanvasScene(const std::string& materialName, const engine::Shader& shader, bool withFilter,
                         bool withMesh) {
  object = eng.activeScene().CreateObject("Canvas");
  if (withFilter) {
    auto* filter = object->AddComponent<engine::MeshFilter>();
    if (withMesh) filter->mesh = std::make_shared<engine::Mesh>();
  }
  material = std::make_shared<engine::Material>(materialName, shader);
  object->AddComponent<engine::MeshRenderer>()->material = material;
  object->AddComponent<engine::RawImage>();
}

Tinctor::Tinctor& CanvasScene::AddPaint() { return *object->AddComponent<Tinctor::Tinctor>(); }

std::string PlayScriptSegment(engine::Engine& eng, const std::string& dataDir, const std::string& script,
                              const std::string& shotPath, int maxFrames) {
  // The previous segment's quit is taken back; the app's launcher and gate stay.
  eng.application.CancelQuit();
  eng.application.persistentDataPath = dataDir;
  std::string error;
  // The closing commands are joined straight onto the script, so a non-empty script must end with
  // a newline or its last line would merge with "frames 2".
  auto commands = engine::ParseScript(script + "frames 2\nscreenshot " + shotPath + "\n", error);
  // A parse error returns before any frame runs, though the quit is already cancelled and the data
  // path set.
  if (!commands) return "script: " + error;
  eng.SetScript(*commands);
  // The quit flag is tested before each frame and once more after the loop, so a quit raised in
  // the very last allowed frame still counts as finished.
  for (int i = 0; i < maxFrames && !eng.application.quitRequested(); ++i) eng.Frame();
  if (!eng.application.quitRequested()) return "did not finish within " + std::to_string(maxFrames) + " frames";
  if (eng.application.exitCode != 0) return "exit code " + std::to_string(eng.application.exitCode);
  return {};
}

}  // namespace testing_support
