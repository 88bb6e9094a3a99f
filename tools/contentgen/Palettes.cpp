#include "contentgen/Palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace contentgen {

namespace {

double ToGamma(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

struct OkLab {
  double L, a, b;
};

// OKLab to linear sRGB.
void OkLabToLinear(OkLab c, double rgb[3]) {
  const double l = std::pow(c.L + 0.3963377774 * c.a + 0.2158037573 * c.b, 3);
  const double m = std::pow(c.L - 0.1055613458 * c.a - 0.0638541728 * c.b, 3);
  const double s = std::pow(c.L - 0.0894841775 * c.a - 1.2914855480 * c.b, 3);
  rgb[0] = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
  rgb[1] = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
  rgb[2] = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

// "#RRGGBB" to OKLab.
OkLab FromHex(const char* hex) {
  const unsigned long value = std::strtoul(hex + 1, nullptr, 16);
  const double r = ToLinear(((value >> 16) & 255) / 255.0), g = ToLinear(((value >> 8) & 255) / 255.0),
               b = ToLinear((value & 255) / 255.0);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// The colour of that lightness and hue, with as much of its colourfulness as sRGB can show.
Colour InGamut(OkLab c) {
  double rgb[3];
  const double chroma = std::hypot(c.a, c.b), hue = std::atan2(c.b, c.a);
  auto inside = [&](double k) {
    OkLabToLinear({c.L, k * std::cos(hue), k * std::sin(hue)}, rgb);
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= 0 && v <= 1; });
  };
  if (!inside(chroma)) {
    double lo = 0, hi = chroma;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      (inside(mid) ? lo : hi) = mid;
    }
    inside(lo);
  }
  return {static_cast<float>(ToGamma(std::clamp(rgb[0], 0.0, 1.0))),
          static_cast<float>(ToGamma(std::clamp(rgb[1], 0.0, 1.0))),
          static_cast<float>(ToGamma(std::clamp(rgb[2], 0.0, 1.0))), 1.0f};
}

// Ten shades, light to dark, through four colours a child names: the shades 0, 3, 6 and 9, which the default
// lock row leaves free, are exactly those colours; the locked ones between are even steps in OKLab.
Palette Through(const char* name, const char* shade0, const char* shade3, const char* shade6, const char* shade9) {
  const OkLab anchors[4] = {FromHex(shade0), FromHex(shade3), FromHex(shade6), FromHex(shade9)};
  Palette p{name, {}};
  for (int k = 0; k < kShadeCount; ++k) {
    const OkLab& from = anchors[std::min(k / 3, 2)];
    const OkLab& to = anchors[std::min(k / 3, 2) + 1];
    const double t = (k - 3 * std::min(k / 3, 2)) / 3.0;
    p.shades.push_back(InGamut({from.L + (to.L - from.L) * t, from.a + (to.a - from.a) * t,
                                from.b + (to.b - from.b) * t}));
  }
  return p;
}

}  // namespace

std::vector<Palette> MakePalettes() {
  // Every palette offers, among its free shades, a pale tint, the colour a child means by its name, a deep shade
  // and a dark one that is still a colour rather than black; the Greys give white and a black (pure black is the
  // line drawing to the fills, so the darkest grey stops just short of it). Browns are warm wood and chocolate,
  // Skin tones the range of real skins, so the two never look alike.
  return {
      Through("Reds", "#FFC5C5", "#F0262E", "#A3161D", "#5C0E12"),
      Through("Oranges", "#FFE1C2", "#FF8A00", "#C25A00", "#6E3208"),
      Through("Yellows", "#FFF35C", "#FFC400", "#D99400", "#8A5A00"),
      Through("Limes", "#EAF7B0", "#9ADB1F", "#5E9A0E", "#34560C"),
      Through("Greens", "#CFF2D6", "#1FB84B", "#137A33", "#0C4420"),
      Through("Teals", "#C8F3F2", "#00BFC6", "#00808A", "#0B4A52"),
      Through("Blues", "#D3E6FF", "#2A7BFF", "#1747B8", "#12286A"),
      Through("Purples", "#EBD9FF", "#A052F0", "#6A23B5", "#3C1468"),
      Through("Pinks", "#FFD9EE", "#FF45B0", "#C2187C", "#6C0F48"),
      Through("Browns", "#F2D2B0", "#C07A3A", "#84461C", "#4A2610"),
      Through("Skin tones", "#FFE6D6", "#E9B48E", "#A86E47", "#6B4632"),
      Through("Greys", "#FFFFFF", "#B4B4B4", "#6B6B6B", "#141414"),
  };
}

std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
  return text;
}

std::string PalettesJson(const std::vector<Palette>& palettes) {
  // Ordered, so "name" comes before "shades" as a reader of the file expects to see it.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Palette& p : palettes) {
    nlohmann::ordered_json shades = nlohmann::ordered_json::array();
    for (const Colour& c : p.shades) shades.push_back(Hex(c));
    list.push_back({{"name", p.name}, {"shades", shades}});
  }
  return nlohmann::ordered_json{{"palettes", list}}.dump(2) + "\n";
}

double Luminance(Colour c) {
  auto lin = [](float v) { return ToLinear(Byte(v) / 255.0); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

}  // namespace contentgen
