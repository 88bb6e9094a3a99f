/*
 * Carries an unfinished painting from the main screen to the paint screen, from one of two
 * sources: a copy held in memory or the autosave file, with memory taking precedence. Start picks
 * the copy and draws its thumbnail, and Continue passes that same object to Stage before loading
 * the "Gameplay" scene. StageResume does the picking and staging in one step, without the button.
 * The hand-over goes through static state (the game mode, the selected texture and
 * paintingToResume), so staging has to come before the scene change.
 */
#include "app/PaintingResume.h"

#include <utility>

#include "app/GlobalVariables.h"
#include "app/PictureLibrary.h"
#include "app/MenuManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Graphic.h"

app::AutosaveFile PaintingResume::File(engine::Engine& engine) {
  return app::AutosaveFile(std::filesystem::path(engine.application.persistentDataPath) / kFileName);
}

bool PaintingResume::StageResume(engine::Engine& engine) {
  std::optional<app::PaintingState> state;
  // Taking the copy out also clears it, so a later call falls through to the file.
  if (auto kept = std::exchange(paintingNotKept, nullptr))
    state = std::move(*kept);
  else
    state = File(engine).Load();
  if (!state) return false;
  Stage(std::make_shared<app::PaintingState>(std::move(*state)));
  return true;
}

void PaintingResume::Stage(std::shared_ptr<app::PaintingState> state) {
  GlobalVariables::gameMode = state->gameMode;
  // Reset first, so that a painting without a drawing does not inherit the texture of the page
  // chosen before.
  GlobalVariables::selectedTexture.reset();
  if (state->drawingPixels) {
    auto drawing = std::make_shared<engine::Texture2D>(state->drawingWidth, state->drawingHeight);
    drawing->name = state->drawing;
    drawing->LoadRawTextureData(*state->drawingPixels);
    drawing->Apply();
    GlobalVariables::selectedTexture = drawing;
  }
  // state is empty after this move, which is why the log line reads the mode through
  // paintingToResume.
  paintingToResume = std::move(state);
  engine::Log::Info("Resume: continuing the " + paintingToResume->gameMode + " painting");
}

engine::Image PaintingResume::Thumbnail(const app::PaintingState& state, int maxSide) {
  engine::Image canvas{state.width, state.height, *state.pixels};
  // The paint screen shows the drawing over the paint only in "Mandala"; in "Magic" the lines live in the
  // mask and appear as the child colours, so they are in the pixels already.
  const bool lines = state.gameMode == "Mandala" && state.drawingPixels && state.drawingWidth == state.width &&
                     state.drawingHeight == state.height && state.drawingPixels->size() == canvas.rgba.size();
  if (lines) {
    const std::vector<std::uint8_t>& d = *state.drawingPixels;
    for (std::size_t i = 0; i + 3 < canvas.rgba.size(); i += 4) {
      const int a = d[i + 3];
      // Blends by the drawing's alpha; the 127 rounds to nearest. A black line of alpha 128 over
      // 200 gives (0 + 200 * 127 + 127) / 255 = 100, where plain truncation would give 99. The
      // canvas keeps its own alpha.
      for (std::size_t c = 0; c < 3; ++c)
        canvas.rgba[i + c] = static_cast<std::uint8_t>((d[i + c] * a + canvas.rgba[i + c] * (255 - a) + 127) / 255);
    }
  }
  return app::ShrinkToFit(canvas, maxSide);
}

void PaintingResume::Start() {
  // The button offers exactly the copy it read: what its thumbnail shows is what Continue brings back. A
  // painting whose autosave failed is kept in memory and comes first.
  offered_ = paintingNotKept;
  app::AutosaveFile file = File(engine());
  if (!offered_ && file.Exists())
    if (auto state = file.Load()) offered_ = std::make_shared<app::PaintingState>(std::move(*state));
  gameObject()->SetActive(offered_ != nullptr);
  // The message is emptied only when a MenuManager is there to show it; otherwise it waits for a
  // later Start.
  if (!notKeptMessage.empty()) {
    engine::GameObject* canvas = engine().Find("Canvas");
    if (auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr)
      menus->ShowPopUpMessage("Picture not kept", std::exchange(notKeptMessage, {}));
  }
  if (!offered_ || !thumbnail) return;
  const engine::Image small = Thumbnail(*offered_, kThumbnailSide);
  auto texture = std::make_shared<engine::Texture2D>(small.width, small.height);
  texture->name = "Continue";
  texture->LoadRawTextureData(small.rgba);
  texture->Apply();
  thumbnail->texture = texture;
}

void PaintingResume::Continue() {
  MenuManager* menus = nullptr;
  if (engine::GameObject* canvas = engine().Find("Canvas")) menus = canvas->GetComponent<MenuManager>();
  if (menus) menus->ButtonClickSound();
  if (!offered_) {
    gameObject()->SetActive(false);
    return;
  }
  // The pointers match only when the offer came from memory; an offer read from the file leaves
  // paintingNotKept alone.
  if (offered_ == paintingNotKept) paintingNotKept.reset();
  // Emptying offered_ means a second tap during the transition stages nothing and just hides the
  // button.
  Stage(std::exchange(offered_, nullptr));
  if (menus)
    menus->LoadSceneWithTransition("Gameplay");
  else
    engine().sceneManager.LoadScene("Gameplay");
}
