/*
 * Answers a tap on a sticker button: it picks the sprite, has the controller place it, then gives
 * sound and message through the menu manager on the Canvas object.
 */
#include "screen/StickerClicked.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "app/MenuManager.h"
#include "screen/StickerArt.h"
#include "screen/StickersController.h"

std::shared_ptr<engine::Sprite> StickerClicked::PlacedSprite() const {
  if (!artPath.empty())
    if (auto sprite = StickerArt::FullSize(artPath)) return sprite;
  const auto* image = gameObject()->GetComponent<engine::UIImage>();
  return image ? image->sprite : nullptr;
}

void StickerClicked::StickerClick() {
  StickersController* controller = stickers;
  if (!controller) {
    engine::Log::Warning("StickerClicked: no stickers controller, no sticker is placed");
    return;
  }
  const bool placed = controller->PlaceSticker(PlacedSprite());
  engine::GameObject* canvas = engine().Find("Canvas");
  auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  // Without a menu manager the sticker is still placed, only silently.
  if (!menus) return;
  menus->ButtonClickSound();
  // A placement can fail for other reasons, so the message needs a full picture as well.
  if (!placed && controller->IsFull()) menus->ShowPopUpMessage(kFullTitle, kFullMessage);
}
