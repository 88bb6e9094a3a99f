#pragma once

#include "engine/core/Scene.h"
#include "scenes/GameplayLayout.h"

namespace scenes {

// The paint screen ("Gameplay"): the canvas in its window, the tools on the left, shades, palettes, brushes and
// stickers on the right and below. Started without a chosen mode it opens "Mandala" on the first picture.
void BuildGameplayScene(engine::Scene& scene);

// The paint screen's window on the canvas, in world (reference) units: the biggest square between the left column
// and the right-hand panel, as tall as the screen allows (above the tray along the bottom, on the narrowest
// screens). The panel never covers it; narrower screens get a panel of fewer columns (GameplayLayoutFor).
GameplayWindow GameplayWindowFor(int screenWidth, int screenHeight);

}  // namespace scenes
