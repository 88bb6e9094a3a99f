#include "scenes/Scenes.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FreshStart.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Host.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/AdHooks.h"
#include "scenes/AdServices.h"
#include "scenes/DemoScene.h"
#include "scenes/GalleryScreen.h"
#include "scenes/GameplayScene.h"
#include "scenes/GrownUpsScreen.h"
#include "scenes/MainScreen.h"
#include "scenes/PhotoCommand.h"
#include "scenes/PhotoPageScreen.h"
#include "scenes/SandboxScene.h"
#include "scenes/SelectionScreen.h"
#include "scenes/SplashScreen.h"

namespace scenes {

namespace {

// A screen whose ad hooks (interstitial requests, rewarded unlocks) are wired once it is built.
engine::SceneManager::Builder WithAds(engine::SceneManager::Builder build) {
  return [build = std::move(build)](engine::Scene& scene) {
    build(scene);
    WireAdHooks(scene);
  };
}

void WireParentalGate(engine::Engine& engine) {
  // Anything that leaves the app (store pages, other apps) passes the grown-ups' gate of the screen shown.
  engine::Engine* eng = &engine;
  engine.application.SetUrlGate(
      [eng](const std::string&, std::function<void()> open) { AskGrownUp(*eng, std::move(open)); });
}

// A file dropped on the window opens the photo screen with it; of several dropped at once the first is taken.
void WireDroppedFiles(engine::Engine& engine, std::shared_ptr<PhotoPageRequest> request) {
  engine.AddFrameHook([request](engine::Engine& e) {
    const std::vector<std::string>& files = e.input.droppedFiles();
    if (files.empty()) return;
    if (files.size() > 1)
      engine::Log::Info("Photos: " + std::to_string(files.size()) + " files were dropped; the first is opened");
    OpenDroppedPhoto(e, *request, files.front());
  });
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  WireParentalGate(engine);
  // What opens the photo screen next: set by a drop or the corner's entry, taken when the screen is built.
  auto photoRequest = std::make_shared<PhotoPageRequest>();
  WireDroppedFiles(engine, photoRequest);
  engine.sceneManager.Register("Empty", [](engine::Scene&) {});
  engine.sceneManager.Register("Sandbox", BuildSandboxScene);
  engine.sceneManager.Register("Demo", BuildDemoScene);
  engine.sceneManager.Register("Splash", BuildSplashScene);
  engine.sceneManager.Register("Gallery", BuildGalleryScene);
  engine.sceneManager.Register("GrownUps", [photoRequest](engine::Scene& scene) {
    engine::Engine* e = &scene.engine();
    // The corner's "New page from a photo" opens the photo screen, whose back button returns to the corner.
    BuildGrownUpsScene(scene, [e, photoRequest] {
      *photoRequest = {std::nullopt, "GrownUps"};
      e->sceneManager.LoadScene("PhotoPage");
    });
  });
  engine.sceneManager.Register("PhotoPage", [photoRequest](engine::Scene& scene) {
    BuildPhotoPageScene(scene, std::exchange(*photoRequest, {}));
  });
  engine.sceneManager.Register("MainScene", WithAds(BuildMainScene));
  engine.sceneManager.Register("Selection", WithAds(BuildSelectionScene));
  engine.sceneManager.Register("Gameplay", WithAds(BuildGameplayScene));
}

int RunApp(const engine::EngineOptions& options) {
  if (!options.importPhoto.empty()) return ImportPhoto(options);
  // Every line goes to the log file of the data directory; the terminal gets warnings and errors.
  const std::string dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  const auto startedAt = std::filesystem::file_time_type::clock::now();
  // The log and the engine live on the heap, owned by the frame loop: in a browser page the loop outlives
  // this call's stack.
  struct App {
    engine::LogFile log;
    engine::Engine engine;
    App(const std::string& dataDir, const engine::EngineOptions& options)
        : log(dataDir, options.verbose), engine(options) {}
  };
  // A headless run opens no audio device: sounds go to SDL's dummy driver.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto app = std::make_shared<App>(dataDir, options);
  engine::Engine& engine = app->engine;
  // Writes killed half-way (a crash, a kill, a power cut) leave their temporary files; nothing else removes them.
  engine::RemoveStaleTemporaries(dataDir, startedAt);
  // A reset or deletion that a kill interrupted is finished before anything reads the store.
  app::FinishFreshStart(engine.application.persistentDataPath, engine.prefs);
  RegisterScenes(engine);
  std::string first = options.scene.empty() ? "Splash" : options.scene;
  if (!engine.sceneManager.Has(first)) {
    std::string names;
    for (const std::string& name : engine.sceneManager.Names()) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Error("There is no scene '" + first + "'. The scenes are: " + names + ".");
    return 2;
  }
  if (!engine.LoadScript()) return 2;
  // The window opens only now that the command line has proved good. Headless runs draw into an
  // offscreen surface with the same renderer as the window.
  std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(options);
  if (!platform) return 1;
  engine.SetPlatform(std::move(platform));
  // The ad services come first, so the first scene finds the manager when it is built.
  AddAdServices(engine);
  if (!engine.LoadSceneNow(first)) return 2;
  engine::ConnectHost(&engine);
  return engine::RunFrameLoop([app] { return app->engine.Step(); },
                              [app] {
                                engine::ConnectHost(nullptr);
                                return app->engine.Finish();
                              });
}

}  // namespace scenes
