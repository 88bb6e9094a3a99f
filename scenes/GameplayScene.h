#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// The paint screen ("Gameplay"): the canvas in its window, the tools on the left, shades, palettes, brushes and
// stickers on the right and below. Started without a chosen mode it opens "Mandala" on the first picture.
void BuildGameplayScene(engine::Scene& scene);

// The paint screen's window on the canvas, in world (reference) units: the square as big as the screen's
// height allows beside the left column and the right-hand panel; on a screen narrower than 16:9 the panel lies
// over the canvas's right side rather than shrinking it.
struct GameplayWindow {
  float centreX = 0, centreY = 0, side = 0;
};
GameplayWindow GameplayWindowFor(int screenWidth, int screenHeight);

}  // namespace scenes
