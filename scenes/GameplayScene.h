#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// The paint screen ("Gameplay"): the canvas in its window, the tools on the left, shades, palettes, brushes and
// stickers on the right and below. Started without a chosen mode it opens "Mandala" on the first picture.
void BuildGameplayScene(engine::Scene& scene);

// Where the paint screen's window on the canvas lies, in reference units (for tests and benchmarks).
inline constexpr float kGameplayWindowCentreX = 432;
inline constexpr float kGameplayWindowCentreY = 408;
inline constexpr float kGameplayWindowSide = 584;

}  // namespace scenes
