#pragma once

#include <vector>

#include "engine/core/Math.h"

// A stored palette: one colour per shade position.
struct PaletteAsset {
  std::vector<engine::Color> color;
};

// The packaged palettes (assets/palettes.json), in their order; nothing (logged) when there are none.
std::vector<PaletteAsset> LoadPaletteAssets();
