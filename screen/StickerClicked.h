#pragma once

#include "engine/core/Component.h"

// On every sticker button: a tap places a sticker with the button's picture and plays the click.
class StickerClicked : public engine::Component {
public:
  void StickerClick();
};
