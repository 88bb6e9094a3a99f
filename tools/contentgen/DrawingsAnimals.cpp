#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

void Bubbles(LineArt& art, std::initializer_list<Vec2> at, std::initializer_list<double> radii) {
  auto r = radii.begin();
  for (const Vec2& p : at) art.Shape(Circle(p, *r++));
}

void Cat(LineArt& art) {
  Path tail({650, 900});
  tail.CubicTo({820, 900}, {880, 760}, {820, 600});
  art.Shape(Band(tail.Points(), 64, 44));
  art.Shape(Ellipse({512, 760}, 190, 190));
  art.Loop(Ellipse({512, 790}, 100, 110));
  art.Shape(Ellipse({440, 935}, 62, 40));
  art.Shape(Ellipse({584, 935}, 62, 40));
  const Poly ear = Rounded({{335, 350}, {360, 150}, {490, 230}}, 24);
  art.Union({Circle({512, 400}, 190), ear, MirrorX(ear, 512)});
  const Poly inner = Rounded({{372, 290}, {384, 200}, {440, 240}}, 10);
  art.Loop(inner);
  art.Loop(MirrorX(inner, 512));
  Eye(art, {438, 385}, 38, {0, 0.2});
  Eye(art, {586, 385}, 38, {0, 0.2});
  art.Blot(Rounded({{486, 450}, {538, 450}, {512, 478}}, 6));
  art.Line(Arc({487, 482}, 25, 0.2, kPi * 0.9));
  art.Line(Arc({537, 482}, 25, kPi * 0.1, kPi * 0.8));
  for (int side = -1; side <= 1; side += 2) {
    for (int k = -1; k <= 1; ++k) {
      art.Line({{512 + side * 110.0, 470 + k * 22.0}, {512 + side * 215.0, 462 + k * 40.0}});
    }
  }
}

void Dog(LineArt& art) {
  Path tail({680, 820});
  tail.QuadTo({800, 800}, {830, 650});
  art.Shape(Band(tail.Points(), 54, 38));
  art.Shape(Ellipse({512, 770}, 200, 190));
  art.Loop(Ellipse({512, 800}, 105, 105));
  art.Shape(Ellipse({430, 935}, 70, 42));
  art.Shape(Ellipse({594, 935}, 70, 42));
  art.Shape(Band({{392, 590}, {512, 612}, {632, 590}}, 40, 40));
  art.Shape(Circle({512, 650}, 30));
  art.Shape(Circle({512, 390}, 185));
  art.Shape(Ellipse({598, 345}, 70, 62, 0.3));
  art.Shape(Ellipse({330, 420}, 62, 140, 0.28));
  art.Shape(Ellipse({694, 420}, 62, 140, -0.28));
  Eye(art, {442, 345}, 32);
  Eye(art, {590, 345}, 32);
  art.Shape(Ellipse({512, 470}, 95, 68));
  art.Blot(Ellipse({512, 438}, 34, 24));
  art.Line({{512, 462}, {512, 490}});
  art.Line(Arc({482, 488}, 30, 0.3, kPi * 0.85));
  art.Line(Arc({542, 488}, 30, kPi * 0.15, kPi * 0.7));
  art.Shape(RoundPetal({512, 515}, kPi / 2, 60, 52));
}

void Bunny(LineArt& art) {
  art.Shape(Circle({690, 830}, 55));
  art.Shape(Ellipse({512, 730}, 190, 210));
  art.Loop(Ellipse({512, 760}, 105, 125));
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 base{512 + side * 60.0, 290};
    const double a = kUp + side * 0.22;
    art.Shape(RoundPetal(base, a, 290, 110));
    art.Loop(RoundPetal(Polar(base, 40, a), a, 210, 54));
  }
  art.Shape(Circle({512, 390}, 155));
  art.Shape(Ellipse({420, 930}, 85, 45));
  art.Shape(Ellipse({604, 930}, 85, 45));
  Eye(art, {452, 370}, 30);
  Eye(art, {572, 370}, 30);
  art.Blot(Ellipse({512, 428}, 20, 14));
  art.Line(Arc({492, 448}, 20, 0.2, kPi * 0.9));
  art.Line(Arc({532, 448}, 20, kPi * 0.1, kPi * 0.8));
  art.Shape(Rect(496, 466, 32, 30));
  for (int side = -1; side <= 1; side += 2) {
    art.Line({{512 + side * 60.0, 432}, {512 + side * 140.0, 418}});
    art.Line({{512 + side * 60.0, 448}, {512 + side * 140.0, 456}});
  }
}

void Teddy(LineArt& art) {
  art.Shape(Ellipse({512, 700}, 185, 205));
  art.Loop(Heart({512, 700}, 70));
  art.Shape(Ellipse({335, 630}, 62, 125, 0.55));
  art.Shape(Ellipse({689, 630}, 62, 125, -0.55));
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 foot{512 + side * 115.0, 890};
    art.Shape(Ellipse(foot, 95, 78));
    art.Loop(Ellipse({foot.x, foot.y + 10}, 45, 35));
    art.Shape(Circle({512 + side * 140.0, 215}, 72));
    art.Loop(Circle({512 + side * 140.0, 215}, 38));
  }
  art.Shape(Circle({512, 350}, 175));
  art.Blot(Circle({450, 315}, 17));
  art.Blot(Circle({574, 315}, 17));
  art.Shape(Ellipse({512, 410}, 80, 58));
  art.Blot(Ellipse({512, 385}, 28, 18));
  art.Line({{512, 403}, {512, 428}});
  art.Line(Arc({512, 400}, 36, 0.5, kPi - 0.5));
  Cheeks(art, {410, 400}, {614, 400}, 24);
}

void Owl(LineArt& art) {
  art.Shape(Band({{70, 840}, {500, 825}, {954, 800}}, 54, 46));
  Leaf(art, {860, 805}, -0.6, 110, 50);
  const Poly body = Ellipse({512, 540}, 240, 300);
  const Poly tuft = Rounded({{300, 330}, {310, 170}, {420, 260}}, 16);
  art.Union({body, tuft, MirrorX(tuft, 512)});
  art.Loop(Ellipse({512, 680}, 150, 130));
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3 - row; ++k) {
      const Vec2 c{440 + k * 72.0 + row * 36.0, 640 + row * 70.0};
      art.Line(Arc(c, 30, 0.2, kPi - 0.2));
    }
  art.Shape(Ellipse({300, 600}, 70, 170, 0.18));
  art.Shape(Ellipse({724, 600}, 70, 170, -0.18));
  art.Shape(Circle({425, 420}, 98));
  art.Shape(Circle({599, 420}, 98));
  Eye(art, {425, 425}, 50, {0.1, 0});
  Eye(art, {599, 425}, 50, {-0.1, 0});
  art.Shape(Rounded({{480, 500}, {544, 500}, {512, 560}}, 8));
  for (int side = -1; side <= 1; side += 2)
    for (int k = -1; k <= 1; ++k) art.Shape(Ellipse({512 + side * 90.0 + k * 30.0, 838}, 17, 28));
}

void Penguin(LineArt& art) {
  for (int side = -1; side <= 1; side += 2)
    art.Shape(RoundPetal({512 + side * 200.0, 470}, kPi / 2 - side * 0.55, 260, 95));
  art.Shape(Ellipse({512, 560}, 230, 330));
  art.Loop(Ellipse({512, 640}, 160, 240));
  art.Shape(Ellipse({430, 905}, 85, 36));
  art.Shape(Ellipse({594, 905}, 85, 36));
  Path hat({512, 110});
  hat.CubicTo({600, 110}, {660, 190}, {670, 300});
  hat.LineTo({512, 300});
  art.Shape(hat.Mirrored(512));
  art.Shape(RoundRect(336, 270, 352, 56, 28));
  art.Shape(Circle({512, 98}, 44));
  Eye(art, {455, 380}, 30);
  Eye(art, {569, 380}, 30);
  art.Shape(Rounded({{470, 420}, {554, 420}, {512, 470}}, 10));
}

void Fish(LineArt& art) {
  art.Line({{40, 960}, {984, 960}});
  for (int k = 0; k < 3; ++k) {
    Poly weed;
    for (int i = 0; i <= 40; ++i) {
      const double t = i / 40.0;
      weed.push_back({120 + k * 360.0 + 25 * std::sin(t * 9 + k), 960 - t * (250 + 60 * k)});
    }
    art.Shape(Band(weed, 44, 20));
  }
  Path tail({720, 480});
  tail.QuadTo({820, 380}, {930, 300});
  tail.QuadTo({870, 480}, {930, 660});
  tail.QuadTo({820, 580}, {720, 480});
  art.Shape(tail.Points());
  art.Shape(Petal({420, 330}, -kPi * 0.82, 190, 120));
  art.Shape(Petal({460, 640}, kPi * 0.78, 150, 90));
  const Poly body = Ellipse({470, 480}, 300, 190);
  art.Shape(body);
  for (int k = 0; k < 2; ++k) {
    const double x = 500 + k * 110.0;
    Path stripe({x - 40, 250});
    stripe.QuadTo({x + 50, 480}, {x - 40, 710});
    art.LineWithin(stripe.Points(), body);
  }
  art.LineWithin(Arc({250, 480}, 120, -0.9, 0.9), body);
  Eye(art, {290, 440}, 42, {-0.2, 0});
  Smile(art, {235, 540}, 60, 14);
  art.Shape(Petal({440, 520}, kPi * 0.75, 100, 60));
  Bubbles(art, {{200, 200}, {140, 100}, {280, 120}, {820, 150}}, {38, 28, 22, 30});
}

void Turtle(LineArt& art) {
  art.Shape(RoundRect(275, 600, 90, 150, 40));
  art.Shape(RoundRect(660, 600, 90, 150, 40));
  art.Shape(Rounded({{250, 590}, {120, 650}, {250, 650}}, 14));
  art.Shape(Band({{700, 560}, {800, 500}}, 90, 90));
  art.Shape(Circle({820, 460}, 95));
  Eye(art, {850, 430}, 26);
  Smile(art, {845, 500}, 60, 16);
  art.Loop(Ellipse({770, 490}, 18, 12));
  Path shell({512, 250});
  shell.CubicTo({700, 250}, {820, 420}, {820, 620});
  shell.LineTo({512, 620});
  const Poly dome = shell.Mirrored(512);
  art.Shape(dome);
  const Vec2 c{512, 470};
  const Poly hex = RegularPolygon(c, 95, 6, 0);
  art.Loop(hex);
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * kPi * i / 6;
    if (a > 0.1 && a < kPi - 0.1) continue;
    const Vec2 from = Polar(c, 95, a);
    art.LineWithin({from, RayToOutline(dome, from, a)}, dome);
  }
  art.Line({{415, 470}, {417, 610}});
  art.Line({{609, 470}, {607, 610}});
  art.Shape(RoundRect(190, 600, 644, 60, 30));
}

void Whale(LineArt& art) {
  art.Line(WaveLine(40, 984, 880, 18, 160));
  const Poly fluke = Rounded({{760, 480}, {900, 300}, {900, 470}, {985, 600}}, 20);
  art.Shape(fluke);
  Path body({170, 560});
  body.CubicTo({170, 330}, {500, 260}, {700, 380});
  body.CubicTo({760, 420}, {800, 460}, {850, 470});
  body.CubicTo({800, 560}, {700, 720}, {450, 730});
  body.CubicTo({250, 730}, {170, 680}, {170, 560});
  const Poly whale = body.Points();
  art.Shape(whale);
  Path belly({180, 610});
  belly.CubicTo({320, 640}, {560, 640}, {780, 540});
  art.LineWithin(belly.Points(), whale);
  for (int k = 0; k < 4; ++k) {
    const double x = 300 + k * 90.0;
    art.LineWithin({{x, 600}, {x + 10, 760}}, whale);
  }
  Eye(art, {300, 470}, 30);
  Smile(art, {250, 550}, 90, 22);
  art.Loop(Ellipse({370, 540}, 24, 16));
  art.Shape(Band(Arc({320, 230}, 90, kPi * 1.9, kPi * 1.2), 40, 24));
  art.Shape(Band(Arc({480, 230}, 90, kPi * 1.1, kPi * 1.8), 40, 24));
  art.Shape(Band({{400, 330}, {400, 170}}, 44, 40));
  art.Shape(Teardrop({228, 290}, kUp, 64, 40));
  art.Shape(Teardrop({572, 290}, kUp, 64, 40));
}

void Octopus(LineArt& art) {
  for (int i = 0; i < 6; ++i) {
    const double x = 260 + i * 100.0;
    Poly arm;
    for (int k = 0; k <= 40; ++k) {
      const double t = k / 40.0;
      arm.push_back({x + (x - 512) * 0.5 * t + 30 * std::sin(t * 6 + i), 500 + t * 400});
    }
    art.Shape(Band(arm, 80, 34));
  }
  art.Shape(Ellipse({512, 400}, 250, 240));
  art.Loop(Circle({400, 250}, 34));
  art.Loop(Circle({620, 230}, 26));
  art.Loop(Circle({660, 320}, 20));
  Eye(art, {430, 420}, 46);
  Eye(art, {594, 420}, 46);
  Smile(art, {512, 520}, 110, 30);
  Cheeks(art, {370, 520}, {654, 520}, 28);
  Bubbles(art, {{120, 180}, {170, 90}, {900, 200}, {860, 110}}, {36, 24, 34, 22});
}

void Crab(LineArt& art) {
  art.Line({{40, 950}, {984, 950}});
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 3; ++k) {
      const double along = 0.1 + 0.32 * k, down = 0.25 + 0.3 * k;
      const Vec2 hip{512 + side * 250 * 0.8 * std::cos(along), 620 + 170 * 0.8 * std::sin(along)};
      const Vec2 knee = Polar(hip, 150, side > 0 ? -0.35 + 0.3 * k : kPi + 0.35 - 0.3 * k);
      const Vec2 foot = Polar(knee, 110, side > 0 ? down + 0.6 : kPi - down - 0.6);
      art.Shape(Band({hip, knee, foot}, 36, 26));
    }
    const Vec2 elbow{512 + side * 300.0, 430};
    art.Shape(Band({{512 + side * 170.0, 560}, elbow, {512 + side * 330.0, 330}}, 44, 40));
    art.Shape(Pacman({512 + side * 330.0, 250}, 95, kUp + side * 0.25, 0.9, 25));
    art.Shape(Band({{512 + side * 70.0, 470}, {512 + side * 80.0, 380}}, 22, 22));
  }
  art.Shape(Ellipse({512, 620}, 250, 170));
  Eye(art, {432, 360}, 42);
  Eye(art, {592, 360}, 42);
  Smile(art, {512, 640}, 150, 40);
  Cheeks(art, {380, 620}, {644, 620}, 28);
  Bubbles(art, {{140, 140}, {200, 70}, {880, 520}}, {34, 22, 28});
}

void Ladybird(LineArt& art) {
  const Poly leaf = Petal({70, 800}, -0.3, 900, 420);
  art.Shape(leaf);
  art.Shape(Band({{70, 800}, {30, 830}}, 24, 20));
  const Vec2 a = Polar({70, 800}, 40, -0.3), b = Polar({70, 800}, 850, -0.3);
  art.LineWithin({a, b}, leaf);
  for (int k = 1; k <= 3; ++k) {
    const Vec2 root = Lerp(a, b, k * 0.22);
    art.LineWithin({root, Polar(root, 300, -0.3 - 0.75)}, leaf);
    art.LineWithin({root, Polar(root, 300, -0.3 + 0.75)}, leaf);
  }
  const Vec2 c{520, 520};
  for (int side = -1; side <= 1; side += 2)
    for (int k = -1; k <= 1; ++k)
      art.Shape(Band({{c.x + side * 150.0, c.y + k * 90.0}, {c.x + side * 250.0, c.y + k * 110.0 + 20}}, 28, 22));
  for (int side = -1; side <= 1; side += 2) {
    Path antenna({c.x + side * 30.0, 330});
    antenna.QuadTo({c.x + side * 60.0, 220}, {c.x + side * 130.0, 210});
    art.Line(antenna.Points());
    art.Shape(Circle({c.x + side * 140.0, 208}, 20));
  }
  art.Shape(Ellipse({c.x, 350}, 105, 90));
  Eye(art, {c.x - 40, 330}, 22);
  Eye(art, {c.x + 40, 330}, 22);
  Smile(art, {c.x, 370}, 50, 12);
  const Poly body = Circle({c.x, 570}, 210);
  art.Shape(body);
  art.LineWithin({{c.x, 360}, {c.x, 790}}, body);
  const Vec2 spots[6] = {{-100, -80}, {-130, 50}, {-70, 150}, {100, -80}, {130, 50}, {70, 150}};
  for (const Vec2& s : spots) art.Shape(Circle({c.x + s.x, 570 + s.y}, 40));
}

}  // namespace

const std::vector<PictureInfo>& AnimalPictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"dog", Difficulty::Medium, Dog},
      {"penguin", Difficulty::Medium, Penguin},
      {"cat", Difficulty::Detailed, Cat},
      {"bunny", Difficulty::Detailed, Bunny},
      {"teddy bear", Difficulty::Detailed, Teddy},
      {"owl", Difficulty::Detailed, Owl},
      {"fish", Difficulty::Detailed, Fish},
      {"turtle", Difficulty::Detailed, Turtle},
      {"whale", Difficulty::Detailed, Whale},
      {"octopus", Difficulty::Detailed, Octopus},
      {"crab", Difficulty::Detailed, Crab},
      {"ladybird", Difficulty::Detailed, Ladybird},
  };
  return kPictures;
}

}  // namespace contentgen
