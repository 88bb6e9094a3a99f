#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}
class StickersController;

// On every sticker button: a tap places a sticker with the full-size picture of the button's small one and
// plays the click. On a picture
// that holds all the stickers it can, a friendly message says to take one away first.
class StickerClicked : public engine::Component {
public:
  static constexpr const char* kFullTitle = "So many stickers!";
  static constexpr const char* kFullMessage = "Your picture is full. Take one away with the bin to add a new one.";

  // The packaged full-size picture placed stickers show (StickerArt); empty: the button's own picture.
  std::string artPath;
  // The sticker's number among the paint screen's stickers, set by the scene; -1 for none.
  int stickerIndex = -1;
  // The controller of the placed stickers, set by the scene.
  StickersController* stickers = nullptr;

  void StickerClick();
  // The sprite a sticker placed from this button shows; nothing when there is none.
  std::shared_ptr<engine::Sprite> PlacedSprite() const;
};
