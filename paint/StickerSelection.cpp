/*
 * Moves the selection between stickers, and a guard component placed on each selected one clears
 * the shared pointer when that sticker is destroyed.
 */
#include "paint/StickerSelection.h"

#include "engine/core/GameObject.h"

namespace Tinctor {

namespace {

void ShowFrame(engine::GameObject* sticker, bool shown) {
  if (sticker && !sticker->children().empty()) sticker->children().front()->SetActive(shown);
}

}  // namespace

void StickerSelection::SelectSticker(engine::GameObject* sticker) {
  // Hiding comes before showing, so selecting the current sticker again leaves its frame visible.
  ShowFrame(currentSticker, false);
  currentSticker = sticker;
  if (!sticker) return;
  if (!sticker->GetComponent<StickerSelectionGuard>()) sticker->AddComponent<StickerSelectionGuard>(sticker);
  ShowFrame(sticker, true);
}

StickerSelectionGuard::~StickerSelectionGuard() {
  // Only compares the address: the sticker is being destroyed.
  if (StickerSelection::currentSticker == sticker_) StickerSelection::currentSticker = nullptr;
}

}  // namespace Tinctor
