#include "scenes/Scenes.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/AdServices.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainScreen.h"
#include "scenes/SandboxScene.h"
#include "scenes/SelectionScreen.h"
#include "scenes/SplashScreen.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.sceneManager.Register("Empty", [](engine::Scene&) {});
  engine.sceneManager.Register("Sandbox", BuildSandboxScene);
  engine.sceneManager.Register("Demo", BuildDemoScene);
  engine.sceneManager.Register("Splash", BuildSplashScene);
  engine.sceneManager.Register("MainScene", BuildMainScene);
  engine.sceneManager.Register("Selection", BuildSelectionScene);
  engine.sceneManager.Register("Gameplay", BuildGameplayScene);
}

int RunApp(const engine::EngineOptions& options) {
  // A headless run opens no audio device: sounds go to SDL's dummy driver.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Headless runs draw into an offscreen surface with the same renderer as the window.
  std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(options);
  if (!platform) return 1;
  engine::Engine engine(options, std::move(platform));
  RegisterScenes(engine);
  std::string first = options.scene.empty() ? "Splash" : options.scene;
  // The ad services come first, so the first scene finds the manager when it is built.
  AddAdServices(engine);
  if (!engine.LoadSceneNow(first)) return 2;
  if (!engine.LoadScript()) return 2;
  return engine.Run();
}

}  // namespace scenes
