#pragma once

#include <cstddef>
#include <memory>
#include <string>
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

// Keeps the painting in progress on disk, so nothing is lost when the app is closed, paused or killed: while
// painting, at most once every kMinSecondsBetweenSaves, and only when the painting changed; when the paint screen
// is left and when the app pauses or quits. A kill loses at most the last kActionsPerAutosave changes or the
// changes of the last kMinSecondsBetweenSaves, whichever are more, and never a change older than kMaxUnsavedSeconds. The copy is taken on the
// main thread and written on a worker. When the main screen's Continue staged a painting, it is put back here
// once the screen has set itself up: pixels, stickers where they were, a fresh history.
class PaintingAutosave : public engine::Component {
public:
  static constexpr int kActionsPerAutosave = 3;
  static constexpr double kMinSecondsBetweenSaves = 4;
  static constexpr double kMaxUnsavedSeconds = 8;

  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  StickersController* stickers = nullptr;

  void Awake() override;
  // Subscribes to the history: every step added, undone, redone or cleared is a change of the painting.
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Hands a copy of the painting to the writer (nothing happens before the screen has set itself up).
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
  // A sticker button: its number, the full picture it places and the picture it shows.
  struct ButtonArt {
    int index = -1;
    std::string artPath;
    const engine::Sprite* sprite = nullptr;
  };
  std::shared_ptr<engine::Sprite> StickerSprite(int index) const;
  std::vector<ButtonArt> StickerButtons() const;
  // The number of the button whose sticker shows sprite; -1 for none.
  static int StickerIndex(const engine::Sprite* sprite, const std::vector<ButtonArt>& buttons);
  void PaintingChanged();
  void RestorePainting(const app::PaintingState& state);

  std::unique_ptr<app::AutosaveWriter> writer_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> startCanvas_;
  bool firstUpdate_ = true;
  bool touched_ = false;
  // Restore places stickers and clears the history of the painting it puts back: that is no change of it.
  bool restoring_ = false;
  bool buffersAsked_ = false;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  int actionsSinceSave_ = 0;
  double lastSaveTime_ = -1e9;    // unscaled frame time of the last copy handed to the writer
  double oldestUnsavedTime_ = 0;  // of the first change since then
};
