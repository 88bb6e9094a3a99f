#pragma once

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "app/DialogSavePictureManager.h"
#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "screen/PaintingAutosave.h"

namespace bench {

// The paint screen as the benchmarks measure it: "Mandala" on the first picture, headless at 1280 x 720 with
// fixed frames of 1/60 s, its first frame drawn.
class PaintScreen {
public:
  // dataFolder is a folder of its own under the benchmarks' data directory; empty uses that directory itself.
  explicit PaintScreen(const std::string& dataFolder = "")
      : options_(Options(dataFolder)), eng_(options_, engine::SdlPlatform::Create(options_)) {
    scenes::RegisterScenes(eng_);
    GlobalVariables::gameMode = "Mandala";
    eng_.LoadSceneNow("Gameplay");
    eng_.Frame();
    saver_ = Get<DialogSavePictureManager>("DialogSavePictureManager");
    autosave_ = Get<PaintingAutosave>("PaintingAutosave");
  }

  engine::Engine& eng() { return eng_; }
  DialogSavePictureManager& saver() { return *saver_; }
  PaintingAutosave& autosave() { return *autosave_; }

  // The component T of the object at path; null when either is missing.
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* g = eng_.Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  std::filesystem::path Pictures() const { return std::filesystem::path(options_.dataDir) / "pictures"; }

  // Removes the saved pictures and lets the autosave's writer finish, so that every save starts alike.
  void RemovePictures() {
    std::error_code ec;
    std::filesystem::remove_all(Pictures(), ec);
    autosave_->Flush();
  }

  // One save through the dialog: the capture, the two frames it is drawn over, and the store.
  void Save() {
    saver_->TakeScreenShot();
    eng_.Frame();
    eng_.Frame();
    saver_->StorePicture();
  }

private:
  static engine::EngineOptions Options(const std::string& dataFolder) {
    engine::EngineOptions options = HeadlessOptions();
    options.scene = "Gameplay";
    if (!dataFolder.empty()) options.dataDir = (std::filesystem::path(BenchDataDir()) / dataFolder).string();
    options.fixedDeltaTime = 1.0 / 60;
    return options;
  }

  engine::EngineOptions options_;
  engine::Engine eng_;
  DialogSavePictureManager* saver_ = nullptr;
  PaintingAutosave* autosave_ = nullptr;
};

}  // namespace bench
