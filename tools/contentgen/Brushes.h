#pragma once

#include "contentgen/Image.h"

namespace contentgen {

// Twelve brush families of five sizes each, largest first. Families 0 to 5 are stamps (heart,
// star, flower, paw, dot, bubble), 6 to 11 continuous brushes (soft round, crayon, marker,
// spray, rainbow, glitter). The alpha is what paints: the shape, and where the paint screen
// blends a family (bubble, soft round, glitter) how strongly. The colour shows only on the
// family's button: white, with a rainbow and sparkles on the two that paint them.
constexpr int kBrushFamilyCount = 12;
constexpr int kBrushSizeCount = 5;
constexpr int kStampFamilyCount = 6;

// Side length in pixels of size step k: 128, 96, 64, 48, 32.
int BrushSize(int sizeIndex);
Image MakeBrush(int family, int sizeIndex);

// Deterministic hash noise in [0, 1) for textures.
double Noise(int x, int y, int seed);

}  // namespace contentgen
