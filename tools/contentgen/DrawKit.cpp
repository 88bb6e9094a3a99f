/*
 * Builds small reusable motifs, such as clouds, flowers, eyes and wheels, by working out outlines
 * and passing them to the caller's LineArt. Most sizes are fractions of a given radius or width,
 * so a motif scales as a whole. Parts are issued back to front: rays before the sun's disc, petals
 * before a flower's centre, the white of an eye before its pupil. y grows downward, so a smile
 * bends towards larger y.
 */
#include "contentgen/DrawKit.h"

#include <algorithm>
#include <cmath>

namespace contentgen::kit {

namespace {

constexpr double kInset = 28;

}  // namespace

void Frame(LineArt& art) {
  const double s = art.Size();
  art.Loop(RoundRect(kInset, kInset, s - 2 * kInset, s - 2 * kInset, 36));
}

// These agree with Frame only on a page of kPictureSize, because Frame measures art.Size(); there
// the edges lie at 28 and 996.
double FrameLeft() { return kInset; }
double FrameRight() { return kPictureSize - kInset; }

Poly CloudOutline(Vec2 c, double w, double h, int bumps) {
  // Bumps sit on an ellipse; between them the outline dips inward, like puffs of cotton.
  Poly p;
  const int n = 360;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    // The absolute value gives one dip per bump, so odd counts close too: 7 bumps dip 7 times in a
    // turn. The square root climbs steeply from zero, which keeps the dips sharp and the puffs
    // round.
    const double bump = std::fabs(std::sin(bumps * t / 2));
    const double k = 0.82 + 0.18 * std::sqrt(bump);
    p.push_back({c.x + w / 2 * k * std::cos(t), c.y + h / 2 * k * std::sin(t)});
  }
  return p;
}

void Cloud(LineArt& art, Vec2 c, double w, double h, int bumps) { art.Shape(CloudOutline(c, w, h, bumps)); }

void Sun(LineArt& art, Vec2 c, double r, int rays, bool face) {
  for (int i = 0; i < rays; ++i) {
    // The half step leaves a gap straight above the disc. Ten rays get 0.45 r of width each from
    // the space around it; with seven or fewer the 0.6 r cap applies.
    const double a = kUp + 2 * kPi * (i + 0.5) / rays;
    // Rays as wide as fits around the disc, so each one is big enough to colour.
    art.Shape(Petal(Polar(c, r * 0.8, a), a, r * 0.9, std::min(r * 0.6, 0.9 * 2 * kPi * r * 0.8 / rays)));
  }
  art.Shape(Circle(c, r));
  if (face) {
    art.Blot(Circle({c.x - r * 0.33, c.y - r * 0.15}, r * 0.1));
    art.Blot(Circle({c.x + r * 0.33, c.y - r * 0.15}, r * 0.1));
    Smile(art, {c.x, c.y + r * 0.18}, r * 0.8, r * 0.28);
  }
}

void SmallStar(LineArt& art, Vec2 c, double r, double rotation) { art.Shape(Star(c, r, r * 0.45, 5, rotation, r * 0.08)); }

void Sparkle(LineArt& art, Vec2 c, double r) { art.Shape(Star(c, r, r * 0.3, 4, kUp, r * 0.05)); }

void Daisy(LineArt& art, Vec2 c, double r, int petals) {
  for (int i = 0; i < petals; ++i) {
    const double a = kUp + 2 * kPi * i / petals;
    // Up to 8 petals take the full 0.42 r; 10 petals shrink to 0.36 r so that neighbours keep
    // apart.
    art.Shape(RoundPetal(Polar(c, r * 0.25, a), a, r * 0.75, std::min(r * 0.42, 2 * kPi * r * 0.6 / petals * 0.95)));
  }
  art.Shape(Circle(c, r * 0.32));
}

void RoundFlower(LineArt& art, Vec2 c, double r, int petals) {
  for (int i = 0; i < petals; ++i) {
    const double a = kUp + 2 * kPi * i / petals;
    art.Shape(Circle(Polar(c, r * 0.58, a), r * 0.42));
  }
  art.Shape(Circle(c, r * 0.34));
}

void Tulip(LineArt& art, Vec2 c, double s) {
  // A cup with three points on top; the middle petal is drawn in front.
  Path outer({c.x, c.y - 0.55 * s});
  outer.LineTo({c.x + 0.22 * s, c.y - 0.2 * s});
  outer.LineTo({c.x + 0.5 * s, c.y - 0.6 * s});
  outer.CubicTo({c.x + 0.62 * s, c.y - 0.1 * s}, {c.x + 0.5 * s, c.y + 0.5 * s}, {c.x, c.y + 0.5 * s});
  art.Shape(outer.Mirrored(c.x));
  // Its sides start in the notches of the cup, so no sliver is left between the two.
  Path middle({c.x, c.y - 0.55 * s});
  middle.LineTo({c.x + 0.22 * s, c.y - 0.2 * s});
  middle.CubicTo({c.x + 0.3 * s, c.y + 0.05 * s}, {c.x + 0.26 * s, c.y + 0.35 * s}, {c.x, c.y + 0.5 * s});
  art.Loop(middle.Mirrored(c.x));
}

void Stem(LineArt& art, Vec2 top, Vec2 bottom, double width, double bend) {
  // top and bottom must differ, as the normal divides by their distance. For a stem running down,
  // a positive bend bows to the left, by three quarters of its value at most.
  const Vec2 d = bottom - top;
  const double len = Length(d);
  const Vec2 n{-d.y / len, d.x / len};
  const Vec2 c1 = Lerp(top, bottom, 0.33) + n * bend, c2 = Lerp(top, bottom, 0.66) + n * bend;
  const double hw = width / 2;
  Path path(top + n * hw);
  path.CubicTo(c1 + n * hw, c2 + n * hw, bottom + n * hw);
  path.LineTo(bottom - n * hw);
  path.CubicTo(c2 - n * hw, c1 - n * hw, top - n * hw);
  art.Shape(path.Points());
}

void Leaf(LineArt& art, Vec2 base, double angle, double length, double width) {
  art.Shape(Petal(base, angle, length, width));
  // The midrib stops short of both ends, so it does not cut the leaf into two regions.
  art.Line({Polar(base, length * 0.12, angle), Polar(base, length * 0.72, angle)});
}

void Grass(LineArt& art, double x0, double x1, double y, double h, int tufts) {
  for (int i = 0; i < tufts; ++i) {
    const double x = x0 + (x1 - x0) * (i + 0.5) / tufts;
    art.Line({{x - h * 0.35, y - h * 0.7}, {x - h * 0.12, y}});
    art.Line({{x, y - h}, {x, y}});
    art.Line({{x + h * 0.35, y - h * 0.7}, {x + h * 0.12, y}});
  }
}

void Eye(LineArt& art, Vec2 c, double r, Vec2 look) {
  art.Shape(Circle(c, r));
  // look is in eye radii; up to a length of 0.5 the pupil stays inside the white.
  art.Blot(Circle({c.x + look.x * r, c.y + look.y * r}, r * 0.5));
}

void Smile(LineArt& art, Vec2 c, double w, double depth) {
  Path p({c.x - w / 2, c.y});
  // A quadratic curve reaches half its control point's offset, hence twice the depth.
  p.QuadTo({c.x, c.y + 2 * depth}, {c.x + w / 2, c.y});
  art.Line(p.Points());
}

void Cheeks(LineArt& art, Vec2 left, Vec2 right, double r) {
  art.Loop(Ellipse(left, r, r * 0.7));
  art.Loop(Ellipse(right, r, r * 0.7));
}

void Wheel(LineArt& art, Vec2 c, double r) {
  art.Shape(Circle(c, r));
  art.Loop(Circle(c, r * 0.62));
  art.Loop(Circle(c, r * 0.28));
}

void Window(LineArt& art, double x, double y, double w, double h, bool round) {
  if (round) {
    // The radius comes from w alone, so a round window needs h equal to w for its bars to meet the
    // rim.
    art.Shape(Circle({x + w / 2, y + h / 2}, w / 2));
    art.Line({{x + w / 2, y}, {x + w / 2, y + h}});
    art.Line({{x, y + h / 2}, {x + w, y + h / 2}});
    return;
  }
  art.Shape(Rect(x, y, w, h));
  art.Line({{x + w / 2, y}, {x + w / 2, y + h}});
  art.Line({{x, y + h / 2}, {x + w, y + h / 2}});
}

Poly WaveLine(double x0, double x1, double y, double a, double wavelength) {
  Poly p;
  // One step per 3 pixels; the span must be at least 3, or n is 0 and the division below fails.
  const int n = static_cast<int>((x1 - x0) / 3);
  for (int i = 0; i <= n; ++i) {
    const double x = x0 + (x1 - x0) * i / n;
    p.push_back({x, y + a * std::sin(2 * kPi * (x - x0) / wavelength)});
  }
  return p;
}

}  // namespace contentgen::kit
