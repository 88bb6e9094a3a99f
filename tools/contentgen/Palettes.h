#pragma once

#include <string>
#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

constexpr int kPaletteCount = 12;
constexpr int kShadeCount = 10;

struct Palette {
  std::string name;
  std::vector<Colour> shades;  // light to dark
};

// Twelve palettes of ten shades: the colour wheel, browns, skin tones and greys.
std::vector<Palette> MakePalettes();

// "#RRGGBB" of a colour.
std::string Hex(Colour c);

// {"palettes":[{"name":...,"shades":["#RRGGBB", ...]}, ...]}
std::string PalettesJson(const std::vector<Palette>& palettes);

// Relative luminance (WCAG) of a colour; the shades of a palette decrease in it.
double Luminance(Colour c);

}  // namespace contentgen
