#include "scenes/Scenes.h"

#include "engine/Log.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.sceneManager.Register("Empty", [](engine::Scene&) {});
}

int RunApp(const engine::EngineOptions& options) {
  engine::Engine engine(options);
  RegisterScenes(engine);
  std::string first = options.scene.empty() ? "Empty" : options.scene;
  if (!engine.LoadSceneNow(first)) return 2;
  if (!engine.LoadScript()) return 2;
  return engine.Run();
}

}  // namespace scenes
