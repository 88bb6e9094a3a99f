#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Image.h"

namespace engine {
class GameObject;
}

namespace app {

// A sticker as it lies on the canvas, in canvas pixels.
struct StickerImprint {
  const engine::Image* image = nullptr;
  // The sticker's corners on the canvas: bottom-left, top-left, top-right, bottom-right.
  engine::Vector2 corners[4];
};

// Draws the stickers over canvas (RGBA, bottom row first) in order, each sampled bilinearly and blended
// over what is below by its alpha.
void DrawStickers(engine::Image& canvas, const std::vector<StickerImprint>& stickers);

// The painting as it would print: the canvas of the paint engine on paintObject at its full resolution,
// with the shown stickers under stickersHolder (UI images with readable sprites) drawn over it.
engine::Image ComposePrintCopy(const engine::GameObject& paintObject, const engine::GameObject* stickersHolder);

}  // namespace app
