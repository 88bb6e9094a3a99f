#include "contentgen/Palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace contentgen {

namespace {

double ToGamma(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// OKLab (lightness L, chroma C, hue h in degrees) to linear sRGB.
void OkLchToLinear(double L, double C, double h, double rgb[3]) {
  const double a = C * std::cos(h * 3.14159265358979 / 180), b = C * std::sin(h * 3.14159265358979 / 180);
  const double l = std::pow(L + 0.3963377774 * a + 0.2158037573 * b, 3);
  const double m = std::pow(L - 0.1055613458 * a - 0.0638541728 * b, 3);
  const double s = std::pow(L - 0.0894841775 * a - 1.2914855480 * b, 3);
  rgb[0] = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
  rgb[1] = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
  rgb[2] = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

// The most saturated colour up to C of that lightness and hue that sRGB can show.
Colour InGamut(double L, double C, double h) {
  double rgb[3];
  double lo = 0, hi = C;
  OkLchToLinear(L, C, h, rgb);
  auto inside = [&](double c) {
    OkLchToLinear(L, c, h, rgb);
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= 0 && v <= 1; });
  };
  if (!inside(C)) {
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

// Ten shades of one hue: lightness falls evenly, colourfulness is strongest in the middle.
Palette Ramp(const char* name, double hue, double chroma, double lightTop, double lightBottom, double hueShift = 0) {
  Palette p{name, {}};
  for (int k = 0; k < kShadeCount; ++k) {
    const double t = static_cast<double>(k) / (kShadeCount - 1);
    const double L = lightTop + (lightBottom - lightTop) * t;
    const double C = chroma * (0.35 + 0.65 * std::sin(3.14159265358979 * (0.15 + 0.7 * t)));
    p.shades.push_back(InGamut(L, C, hue + hueShift * t));
  }
  return p;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<Palette> MakePalettes() {
  // The lightest shades stay clearly darker than the paper and than white, so a child sees
  // where they coloured; lightness falls in even steps that neighbouring shades can tell apart.
  std::vector<Palette> palettes = {
      Ramp("Reds", 27, 0.24, 0.85, 0.34),
      Ramp("Oranges", 52, 0.20, 0.85, 0.38, -8),
      Ramp("Yellows", 100, 0.20, 0.86, 0.42, -32),
      Ramp("Limes", 136, 0.22, 0.85, 0.36),
      Ramp("Greens", 150, 0.20, 0.85, 0.32),
      Ramp("Teals", 190, 0.14, 0.85, 0.32),
      Ramp("Blues", 256, 0.18, 0.84, 0.30, 10),
      Ramp("Purples", 308, 0.20, 0.84, 0.30),
      Ramp("Pinks", 350, 0.20, 0.85, 0.34),
      Ramp("Browns", 58, 0.09, 0.83, 0.30, -10),
      Ramp("Skin tones", 62, 0.075, 0.85, 0.33, -12),
  };
  Palette greys{"Greys", {}};
  for (int k = 0; k < kShadeCount; ++k) {
    // Greys stop short of black, which the fills treat as line.
    const auto v = static_cast<float>(0.82 - 0.63 * k / (kShadeCount - 1.0));
    greys.shades.push_back({v, v, v, 1});
  }
  palettes.push_back(greys);
  // The paint screen opens with this colour in hand and the first shade marked, so the first shade is it.
  palettes[0].shades[0] = {1.0f, 197 / 255.0f, 197 / 255.0f, 1.0f};
  return palettes;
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
