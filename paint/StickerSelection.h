#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Tinctor {

// The one selected sticker of the process. A sticker's first child is its selection frame, shown exactly while
// the sticker is selected. The stickers controller of the paint screen and the undo history both select here.
class StickerSelection {
public:
  // The selected sticker, or none; changed only by SelectSticker.
  static inline engine::GameObject* currentSticker = nullptr;

  // Hides the frame of the selected sticker, selects sticker (none when null) and shows its frame.
  static void SelectSticker(engine::GameObject* sticker);
};

// Put on a selected sticker so that destroying it clears the selection instead of leaving it dangling.
class StickerSelectionGuard : public engine::Component {
public:
  explicit StickerSelectionGuard(engine::GameObject* sticker) : sticker_(sticker) {}
  ~StickerSelectionGuard() override;

private:
  engine::GameObject* sticker_;
};

}  // namespace Tinctor
