#pragma once

#include "engine/core/Component.h"
#include "paint/StickerSelection.h"

namespace engine {
class GameObject;
}

// The stickers of the paint screen, on "Canvas/Paint/PaintPanel/StickersHolder". The selection is class-wide and
// lives in the paint level (Tinctor::StickerSelection), so that the undo history selects through it too.
class StickersController : public engine::Component {
public:
  // The selected sticker, or none.
  static inline engine::GameObject*& currentSticker = Tinctor::StickerSelection::currentSticker;

  // Hides the frame of the selected sticker, selects sticker (none when null) and shows its frame.
  static void SelectSticker(engine::GameObject* sticker) { Tinctor::StickerSelection::SelectSticker(sticker); }
};
