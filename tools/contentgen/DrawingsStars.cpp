#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

constexpr Vec2 kC{512, 512};

enum class Tip { Round, Diamond, Heart, Point };

struct Flake {
  double reach;                 // centre to the tip's middle
  double armWidth;
  std::vector<double> branchAt;  // fractions of the reach
  std::vector<double> branchLength;
  double branchWidth;
  Tip tip;
  double tipSize;
  double hub;  // radius of the hexagon in the middle
};

Poly TipShape(Tip tip, Vec2 at, double angle, double size) {
  switch (tip) {
    case Tip::Round: return Circle(at, size);
    case Tip::Diamond: return Rotate(RegularPolygon(at, size, 4, 0), at, angle);
    case Tip::Heart: return Rotate(Heart(at, size), at, angle + kPi / 2);
    case Tip::Point: return Petal(Polar(at, -size, angle), angle, size * 2.4, size * 1.1);
  }
  return Circle(at, size);
}

// Six arms, each a band with pairs of side branches; every arm and tip is its own region.
void Snowflake(LineArt& art, Vec2 c, const Flake& f, double rotation = 0) {
  for (int i = 0; i < 6; ++i) {
    const double a = kUp + rotation + kPi * i / 3;
    std::vector<Poly> parts;
    parts.push_back(Band({Polar(c, f.hub * 0.5, a), Polar(c, f.reach, a)}, f.armWidth, f.armWidth));
    for (std::size_t b = 0; b < f.branchAt.size(); ++b) {
      const Vec2 root = Polar(c, f.reach * f.branchAt[b], a);
      for (int side = -1; side <= 1; side += 2)
        parts.push_back(Band({root, Polar(root, f.branchLength[b], a + side * kPi / 3)}, f.branchWidth, f.branchWidth));
    }
    art.Union(parts);
    art.Shape(TipShape(f.tip, Polar(c, f.reach, a), a, f.tipSize));
  }
  art.Shape(RegularPolygon(c, f.hub, 6, kUp + rotation));
  if (f.hub >= 80) art.Loop(Star(c, f.hub * 0.62, f.hub * 0.32, 6, kUp + rotation + kPi / 6, 3));
}

// A little six-line flake for the background.
void Twinkle(LineArt& art, Vec2 c, double r) {
  for (int i = 0; i < 3; ++i) {
    const double a = kPi * i / 3;
    art.Line({Polar(c, r, a), Polar(c, r, a + kPi)});
  }
}

void SmilingStar(LineArt& art) {
  art.Shape(Star({512, 550}, 440, 200, 5, kUp, 40));
  Eye(art, {440, 500}, 44);
  Eye(art, {584, 500}, 44);
  Smile(art, {512, 600}, 130, 40);
  Cheeks(art, {400, 610}, {624, 610}, 30);
  SmallStar(art, {120, 140}, 60, kUp - 0.3);
  SmallStar(art, {900, 130}, 55, kUp + 0.3);
  Sparkle(art, {130, 880}, 50);
  Sparkle(art, {900, 880}, 50);
}

void FlakeA(LineArt& art) {
  Snowflake(art, kC, {400, 60, {0.45, 0.7}, {130, 90}, 44, Tip::Round, 42, 110});
  Twinkle(art, {110, 110}, 40);
  Twinkle(art, {910, 910}, 40);
}

void FlakeB(LineArt& art) {
  Snowflake(art, kC, {410, 52, {0.58}, {170}, 46, Tip::Diamond, 56, 120}, kPi / 6);
  Twinkle(art, {120, 900}, 40);
  Twinkle(art, {900, 120}, 40);
}

void FlakeC(LineArt& art) {
  // Petal arms with small ones between: a flower of ice.
  for (int i = 0; i < 6; ++i) {
    const double a = kUp + kPi * (i + 0.5) / 3;
    art.Shape(Petal(Polar(kC, 120, a), a, 230, 110));
    art.Shape(Circle(Polar(kC, 395, a), 30));
  }
  for (int i = 0; i < 6; ++i) {
    const double a = kUp + kPi * i / 3;
    art.Shape(Petal(Polar(kC, 100, a), a, 380, 150));
    art.Loop(Petal(Polar(kC, 170, a), a, 200, 64));
  }
  art.Shape(Circle(kC, 120));
  art.Loop(RegularPolygon(kC, 70, 6));
}

void FlakeD(LineArt& art) {
  Snowflake(art, kC, {420, 44, {0.4, 0.62, 0.82}, {105, 85, 60}, 36, Tip::Heart, 40, 95});
}

void FlakeE(LineArt& art) {
  // Six big arms with six small ones between them.
  for (int i = 0; i < 6; ++i) {
    const double a = kUp + kPi * (i + 0.5) / 3;
    art.Shape(Band({Polar(kC, 100, a), Polar(kC, 250, a)}, 44, 44));
    art.Shape(Circle(Polar(kC, 280, a), 36));
  }
  Snowflake(art, kC, {420, 58, {0.62}, {120}, 46, Tip::Point, 44, 130});
}

void FlakeF(LineArt& art) {
  Snowflake(art, kC, {390, 66, {0.5}, {150}, 56, Tip::Round, 56, 125}, kPi / 6);
  for (int i = 0; i < 6; ++i) art.Loop(Circle(Polar(kC, 450, kUp + kPi * i / 3), 34));
}

Poly Crescent(Vec2 c1, double r1, Vec2 c2, double r2) {
  // The part of disc 1 outside disc 2: an arc of each circle between their crossings.
  const double d = Length(c2 - c1);
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(r1 * r1 - a * a);
  const Vec2 u = (c2 - c1) * (1 / d);
  const Vec2 m = c1 + u * a;
  const Vec2 p{m.x - u.y * h, m.y + u.x * h}, q{m.x + u.y * h, m.y - u.x * h};
  auto angle = [](Vec2 c, Vec2 v) { return std::atan2(v.y - c.y, v.x - c.x); };
  double p1 = angle(c1, p), q1 = angle(c1, q);
  if (q1 < p1) q1 += 2 * kPi;
  Poly outer = Arc(c1, r1, p1, q1);
  const Vec2 mid = Polar(c1, r1, (p1 + q1) / 2);
  if (Length(mid - c2) < r2) outer = Arc(c1, r1, p1, q1 - 2 * kPi);
  double q2 = angle(c2, q), p2 = angle(c2, p);
  Poly inner = Arc(c2, r2, q2, p2);
  const Vec2 mid2 = Polar(c2, r2, (q2 + p2) / 2);
  if (Length(mid2 - c1) > r1) inner = Arc(c2, r2, q2, q2 > p2 ? p2 + 2 * kPi : p2 - 2 * kPi);
  Poly out = outer;
  out.insert(out.end(), inner.begin() + 1, inner.end() - 1);
  return out;
}

void MoonAndStars(LineArt& art) {
  art.Shape(Crescent({430, 480}, 330, {600, 380}, 280));
  // A sleepy face on the thick side of the moon.
  art.Line(Arc({250, 500}, 34, 0.2, kPi - 0.2));
  Smile(art, {290, 640}, 70, 20);
  art.Loop(Ellipse({225, 600}, 28, 20));
  Cloud(art, {640, 850}, 460, 170, 8);
  SmallStar(art, {790, 200}, 80);
  SmallStar(art, {880, 470}, 55, kUp + 0.3);
  SmallStar(art, {650, 560}, 50, kUp - 0.3);
  Sparkle(art, {140, 120}, 45);
  Sparkle(art, {560, 110}, 40);
  Sparkle(art, {150, 900}, 45);
}

void ShootingStar(LineArt& art) {
  const Vec2 star{660, 360};
  const double widths[3] = {80, 64, 50};
  for (int k = 0; k < 3; ++k) {
    Path trail({star.x - 60 + k * 40, star.y + 60 + k * 30});
    trail.QuadTo({380 + k * 40.0, 520 + k * 70.0}, {120 + k * 60.0, 600 + k * 150.0});
    art.Shape(Band(trail.Points(), widths[k], widths[k] * 0.55));
  }
  art.Shape(Star(star, 250, 115, 5, kUp + 0.25, 26));
  Eye(art, {star.x - 40, star.y - 10}, 28);
  Eye(art, {star.x + 50, star.y + 10}, 28);
  Smile(art, {star.x, star.y + 70}, 80, 26);
  SmallStar(art, {220, 180}, 55);
  Sparkle(art, {860, 760}, 60);
  Sparkle(art, {560, 880}, 40);
  Sparkle(art, {900, 120}, 36);
}

void MagicWand(LineArt& art) {
  const Vec2 from{280, 930}, to{580, 470};
  art.Shape(Band({from, to}, 56, 56));
  for (int k = 1; k <= 5; ++k) {
    const Vec2 p = Lerp(from, to, k / 6.5);
    const Vec2 d = (to - from) * (1 / Length(to - from));
    const Vec2 n{-d.y, d.x};
    art.Line({p + n * 30 - d * 14, p - n * 30 + d * 14});
  }
  art.Shape(Star({620, 380}, 230, 105, 5, kUp + 0.2, 22));
  art.Loop(Star({620, 385}, 120, 56, 5, kUp + 0.2, 10));
  SmallStar(art, {200, 260}, 60, kUp - 0.2);
  SmallStar(art, {880, 640}, 55, kUp + 0.2);
  Sparkle(art, {320, 520}, 50);
  Sparkle(art, {880, 130}, 45);
  Sparkle(art, {760, 880}, 50);
  art.Loop(Circle({470, 170}, 24));
  art.Loop(Circle({720, 720}, 22));
}

void Snowman(LineArt& art) {
  art.Line(WaveLine(40, 984, 930, 12, 240));
  art.Shape(Circle({512, 760}, 190));
  art.Line({{380, 470}, {200, 360}});
  art.Line({{250, 390}, {220, 330}});
  art.Line({{644, 470}, {824, 360}});
  art.Line({{774, 390}, {804, 330}});
  art.Shape(Circle({512, 500}, 145));
  art.Shape(Circle({512, 290}, 110));
  art.Shape(RoundRect(400, 185, 224, 30, 10));
  art.Shape(RoundRect(430, 70, 164, 125, 12));
  art.Loop(Rect(430, 135, 164, 30));
  art.Blot(Circle({475, 270}, 13));
  art.Blot(Circle({549, 270}, 13));
  art.Shape({{512, 300}, {600, 325}, {512, 330}});
  for (int i = -2; i <= 2; ++i) art.Blot(Circle({512 + i * 26.0, 360 - 10 + std::abs(i) * -6.0}, 7));
  art.Shape(Band({{405, 410}, {512, 428}, {619, 410}}, 46, 46));
  art.Shape(Band({{580, 420}, {600, 520}}, 42, 36));
  for (int k = 0; k < 3; ++k) art.Shape(Circle({512, 480 + k * 70.0}, 20));
  Twinkle(art, {130, 140}, 40);
  Twinkle(art, {880, 170}, 46);
  Twinkle(art, {150, 640}, 36);
  Twinkle(art, {880, 620}, 36);
}

void NestedStars(LineArt& art) {
  const Poly outer = Star(kC, 480, 230, 5, kUp, 30);
  art.Shape(outer);
  for (int i = 0; i < 10; ++i) art.LineWithin({kC, Polar(kC, 600, kUp + kPi * i / 5)}, outer);
  const Poly inner = Star(kC, 320, 155, 5, kUp, 20);
  art.Shape(inner);
  for (int i = 0; i < 5; ++i) art.LineWithin({kC, Polar(kC, 400, kUp + 2 * kPi * i / 5)}, inner);
  art.Shape(Circle(kC, 110));
  art.Loop(Star(kC, 75, 34, 5, kUp, 6));
}

void StarGarland(LineArt& art) {
  const double sags[2] = {170, 470};
  for (int row = 0; row < 2; ++row) {
    Path string({60, sags[row]});
    string.QuadTo({512, sags[row] + 180}, {964, sags[row]});
    art.Line(string.Points());
    const int count = row == 0 ? 5 : 4;
    for (int i = 0; i < count; ++i) {
      const double t = (i + (row == 0 ? 0.5 : 0.5)) / count;
      const double x = 60 + 904 * t;
      const double y = sags[row] + 180 * 2 * t * (1 - t);
      const double r = (i + row) % 2 == 0 ? 82 : 66;
      art.Line({{x, y}, {x, y + 40}});
      art.Shape(Star({x, y + 40 + r}, r, r * 0.48, 5, kUp, 8));
    }
  }
  Snowflake(art, {280, 840}, {120, 26, {0.6}, {40}, 22, Tip::Round, 18, 40});
  Snowflake(art, {744, 840}, {120, 26, {0.6}, {40}, 22, Tip::Diamond, 20, 40});
}

}  // namespace

const std::vector<PictureInfo>& StarPictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"snowflake", Difficulty::Easy, FlakeA},
      {"snowflake", Difficulty::Easy, FlakeB},
      {"snowflake", Difficulty::Easy, FlakeD},
      {"snowflake", Difficulty::Easy, FlakeE},
      {"snowflake", Difficulty::Easy, FlakeF},
      {"nested stars", Difficulty::Easy, NestedStars},
      {"smiling star", Difficulty::Detailed, SmilingStar},
      {"ice flower", Difficulty::Detailed, FlakeC},
      {"moon and stars", Difficulty::Detailed, MoonAndStars},
      {"shooting star", Difficulty::Detailed, ShootingStar},
      {"magic wand", Difficulty::Detailed, MagicWand},
      {"snowman", Difficulty::Detailed, Snowman},
      {"star garland", Difficulty::Detailed, StarGarland},
  };
  return kPictures;
}

}  // namespace contentgen
