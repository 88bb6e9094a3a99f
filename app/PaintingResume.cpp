#include "app/PaintingResume.h"

#include <utility>

#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

app::AutosaveFile PaintingResume::File(engine::Engine& engine) {
  return app::AutosaveFile(std::filesystem::path(engine.application.persistentDataPath) / kFileName);
}

bool PaintingResume::StageResume(engine::Engine& engine) {
  std::optional<app::PaintingState> state;
  if (auto kept = std::exchange(paintingNotKept, nullptr))
    state = std::move(*kept);
  else
    state = File(engine).Load();
  if (!state) return false;
  GlobalVariables::gameMode = state->gameMode;
  GlobalVariables::selectedTexture.reset();
  if (state->drawingPixels) {
    auto drawing = std::make_shared<engine::Texture2D>(state->drawingWidth, state->drawingHeight);
    drawing->name = state->drawing;
    drawing->LoadRawTextureData(*state->drawingPixels);
    drawing->Apply();
    GlobalVariables::selectedTexture = drawing;
  }
  paintingToResume = std::make_shared<app::PaintingState>(std::move(*state));
  engine::Log::Info("Resume: continuing the " + paintingToResume->gameMode + " painting");
  return true;
}

void PaintingResume::Start() {
  // Only the existence is checked here: reading and checking the whole file waits for the tap.
  gameObject()->SetActive(paintingNotKept || File(engine()).Exists());
  if (notKeptMessage.empty()) return;
  engine::GameObject* canvas = engine().Find("Canvas");
  if (auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr)
    menus->ShowPopUpMessage("Picture not kept", std::exchange(notKeptMessage, {}));
}

void PaintingResume::Continue() {
  MenuManager* menus = nullptr;
  if (engine::GameObject* canvas = engine().Find("Canvas")) menus = canvas->GetComponent<MenuManager>();
  if (menus) menus->ButtonClickSound();
  if (!StageResume(engine())) {
    gameObject()->SetActive(false);
    return;
  }
  if (menus)
    menus->LoadSceneWithTransition("Gameplay");
  else
    engine().sceneManager.LoadScene("Gameplay");
}
