#pragma once

#include "contentgen/Image.h"

namespace contentgen {

// Ten brush families of five sizes each, largest first. Families 0 to 5 are stamps (heart,
// star, flower, paw, dot, bubble), 6 to 9 continuous brushes (soft round, crayon, marker,
// spray). The alpha is the shape; the colour is white, with a little shading on the bubble.
constexpr int kBrushFamilyCount = 10;
constexpr int kBrushSizeCount = 5;
constexpr int kStampFamilyCount = 6;

// Side length in pixels of size step k: 128, 96, 64, 48, 32.
int BrushSize(int sizeIndex);
Image MakeBrush(int family, int sizeIndex);

// Deterministic hash noise in [0, 1) for textures.
double Noise(int x, int y, int seed);

}  // namespace contentgen
