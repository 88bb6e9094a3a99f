#include "contentgen/Brushes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "contentgen/Canvas.h"
#include "contentgen/Geometry.h"

namespace contentgen {

namespace {

constexpr Colour kWhite{1, 1, 1, 1};

void HeartBrush(Canvas& c, double s) { c.Fill(Heart({s * 0.5, s * 0.47}, s * 0.43), kWhite); }

void StarBrush(Canvas& c, double s) { c.Fill(Star({s * 0.5, s * 0.54}, s * 0.47, s * 0.21, 5, kUp, s * 0.035), kWhite); }

void FlowerBrush(Canvas& c, double s) {
  const Vec2 centre{s * 0.5, s * 0.5};
  for (int i = 0; i < 5; ++i) {
    const double a = kUp + 2 * kPi * i / 5;
    c.Fill(Circle(Polar(centre, s * 0.27, a), s * 0.19), kWhite);
  }
  // A ring of transparency sets the flower's heart apart from its petals.
  c.CutStroke(Circle(centre, s * 0.15), true, std::max(1.5, s * 0.05));
}

void PawBrush(Canvas& c, double s) {
  c.Fill(Ellipse({s * 0.5, s * 0.68}, s * 0.24, s * 0.2), kWhite);
  const double toes[4][3] = {{0.2, 0.42, -0.35}, {0.38, 0.24, -0.12}, {0.62, 0.24, 0.12}, {0.8, 0.42, 0.35}};
  for (const auto& t : toes) c.Fill(Ellipse({s * t[0], s * t[1]}, s * 0.095, s * 0.12, t[2]), kWhite);
}

void DotBrush(Canvas& c, double s) { c.Fill(Circle({s * 0.5, s * 0.5}, s * 0.46), kWhite); }

// A see-through film with a solid rim and a clear glint: painted blended by its alpha, so the
// film tints the paper, the rim shows the colour and the glint lets the paper through.
void BubbleBrush(Canvas& c, double s) {
  const Vec2 centre{s * 0.5, s * 0.5};
  c.Fill(Circle(centre, s * 0.44), {1, 1, 1, 0.3f});
  c.Stroke(Circle(centre, s * 0.42), true, std::max(2.0, s * 0.07), kWhite);
  c.CutStroke(Arc(centre, s * 0.29, kPi * 1.05, kPi * 1.45), false, std::max(2.0, s * 0.07));
  c.CutStroke(Circle(Polar(centre, s * 0.29, kPi * 1.62), std::max(1.0, s * 0.03)), true, std::max(1.5, s * 0.04));
}

// Solid in the middle and fading to nothing at the rim; blended by its alpha, so the stroke's
// middle takes the colour exactly and its edge runs soft into what lies under it.
void SoftBase(Canvas& c, double s) {
  const Vec2 centre{s * 0.5, s * 0.5};
  c.Fill(Circle(centre, s * 0.48), kWhite);
  c.Modulate([&](int x, int y) {
    const double d = Length(Vec2{x + 0.5, y + 0.5} - centre) / (s * 0.48);
    const double t = std::clamp(1.0 - d, 0.0, 1.0);
    return std::min(1.0, 1.5 * t * t * (3 - 2 * t));
  });
}

void SoftRoundBrush(Canvas& c, double s) { SoftBase(c, s); }

// A round tip; the paint screen changes its colour along the stroke. The image carries the
// rainbow from left to right for its button.
Image RainbowBrush(double s) {
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Fill(Circle({s * 0.5, s * 0.5}, s * 0.46), kWhite);
  Image image = c.ToImage();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.At(x, y);
      const double h = 6.0 * (x + 0.5) / image.width * 0.83;
      const double f = h - std::floor(h);
      double rgb[3];
      switch (static_cast<int>(h)) {
        case 0: rgb[0] = 1, rgb[1] = f, rgb[2] = 0; break;
        case 1: rgb[0] = 1 - f, rgb[1] = 1, rgb[2] = 0; break;
        case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = f; break;
        case 3: rgb[0] = 0, rgb[1] = 1 - f, rgb[2] = 1; break;
        default: rgb[0] = f, rgb[1] = 0, rgb[2] = 1; break;
      }
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(255 * (0.15 + 0.85 * rgb[k])));
    }
  return image;
}

// The soft base of the glitter brush (the paint screen scatters the sparkles along the
// stroke); its button shows golden sparkles on the base, in colour only, so they never paint.
Image GlitterBrush(double s) {
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  SoftBase(c, s);
  Image image = c.ToImage();
  Canvas sparkles(image.width, image.height);
  const Vec2 centre{s * 0.5, s * 0.5};
  for (int i = 0; i < 7; ++i) {
    const Vec2 at = Polar(centre, s * (i == 0 ? 0.0 : 0.2 + 0.1 * Noise(i, 4, 29)), 2 * kPi * Noise(i, 5, 31));
    sparkles.Fill(Star(at, s * (i == 0 ? 0.17 : 0.1), s * 0.025, 4, kUp, 0), kWhite);
  }
  const Image mask = sparkles.ToImage();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const double k = mask.At(x, y)[3] / 255.0;
      std::uint8_t* p = image.At(x, y);
      p[0] = static_cast<std::uint8_t>(std::lround(255 * (1 - k) + 255 * k));
      p[1] = static_cast<std::uint8_t>(std::lround(255 * (1 - k) + 200 * k));
      p[2] = static_cast<std::uint8_t>(std::lround(255 * (1 - k) + 60 * k));
    }
  return image;
}

void CrayonBrush(Canvas& c, double s) {
  const Vec2 centre{s * 0.5, s * 0.5};
  // A wobbly edge and a waxy grain with small gaps.
  Poly edge;
  const int n = 96;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double r = s * (0.42 + 0.05 * (Noise(i, 0, 7) - 0.5) + 0.02 * std::sin(5 * a));
    edge.push_back(Polar(centre, r, a));
  }
  c.Fill(edge, kWhite);
  const int cell = std::max(1, static_cast<int>(s / 40));
  c.Modulate([&](int x, int y) {
    const double g = Noise(x / cell, y / cell, 11);
    const double streak = Noise(x / cell + y / (3 * cell), 0, 13);
    return g < 0.2 || streak < 0.12 ? 0.0 : 0.75 + 0.25 * g;
  });
}

void MarkerBrush(Canvas& c, double s) {
  // A chisel tip held at an angle.
  const Vec2 centre{s * 0.5, s * 0.5};
  const Poly tip = Rotate(RoundRect(s * 0.34, s * 0.04, s * 0.32, s * 0.92, s * 0.1), centre, -kPi / 4);
  c.Fill(tip, kWhite);
}

void SprayBrush(Canvas& c, double s) {
  const Vec2 centre{s * 0.5, s * 0.5};
  const int drops = static_cast<int>(s * 2.2);
  const double dropR = std::max(0.7, s / 70);
  for (int i = 0; i < drops; ++i) {
    // Denser near the middle: the radius follows the square of a uniform number.
    const double u = Noise(i, 1, 17), v = Noise(i, 2, 19);
    const double r = s * 0.46 * std::sqrt(u) * (0.35 + 0.65 * u);
    c.Fill(Circle(Polar(centre, r, 2 * kPi * v), dropR * (0.8 + 0.6 * Noise(i, 3, 23))), kWhite);
  }
}

}  // namespace

double Noise(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

int BrushSize(int sizeIndex) {
  static constexpr int kSizes[kBrushSizeCount] = {128, 96, 64, 48, 32};
  return kSizes[std::clamp(sizeIndex, 0, kBrushSizeCount - 1)];
}

Image MakeBrush(int family, int sizeIndex) {
  const int size = BrushSize(sizeIndex);
  if (family == 10) return RainbowBrush(size);
  if (family == 11) return GlitterBrush(size);
  Canvas c(size, size);
  const double s = size;
  switch (family) {
    case 0: HeartBrush(c, s); break;
    case 1: StarBrush(c, s); break;
    case 2: FlowerBrush(c, s); break;
    case 3: PawBrush(c, s); break;
    case 4: DotBrush(c, s); break;
    case 5: BubbleBrush(c, s); break;
    case 6: SoftRoundBrush(c, s); break;
    case 7: CrayonBrush(c, s); break;
    case 8: MarkerBrush(c, s); break;
    default: SprayBrush(c, s); break;
  }
  return c.ToImage();
}

}  // namespace contentgen
