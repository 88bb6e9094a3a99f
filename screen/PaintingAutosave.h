#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/Autosave.h"
#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}
namespace Tinctor {
class Tinctor;
class PaintUndoManager;
}  // namespace Tinctor
class StickersController;

// Keeps the painting in progress on disk, so nothing is lost when the app is closed, paused or killed: after
// every few actions, when the paint screen is left and when the app pauses or quits. The copy is taken on the
// main thread and written on a worker. When the main screen's Continue staged a painting, it is put back here
// once the screen has set itself up: pixels, stickers where they were, a fresh history.
class PaintingAutosave : public engine::Component {
public:
  static constexpr int kActionsPerAutosave = 3;

  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  StickersController* stickers = nullptr;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Hands a copy of the painting to the writer (nothing happens for a painting nobody touched).
  void SaveNow();
  // Blocks until the last copy is on disk.
  void Flush();
  // The painting as it is now.
  app::PaintingState Capture() const;
  // Puts a saved painting back: its pixels and stickers, with an empty history starting from it.
  void Restore(const app::PaintingState& state);

  bool touched() const { return touched_; }
  // Changes of the painting made since the last copy was handed to the writer: what a kill now would lose.
  int unsavedActions() const { return actionsSinceSave_; }

private:
  std::shared_ptr<engine::Sprite> StickerSprite(int index) const;
  int StickerIndex(const engine::Sprite* sprite) const;

  std::unique_ptr<app::AutosaveWriter> writer_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> drawing_;
  bool firstUpdate_ = true;
  bool touched_ = false;
  std::size_t lastSteps_ = 0, lastRedos_ = 0;
  int actionsSinceSave_ = 0;
};
