#pragma once

#include "engine/core/Component.h"

// On every sticker button: a tap places a sticker with the button's picture and plays the click. On a picture
// that holds all the stickers it can, a friendly message says to take one away first.
class StickerClicked : public engine::Component {
public:
  static constexpr const char* kFullTitle = "So many stickers!";
  static constexpr const char* kFullMessage = "Your picture is full. Take one away with the bin to add a new one.";

  void StickerClick();
};
