/*
 * Draws the food pictures, one function per picture, and offers them in a table that pairs a name
 * and a difficulty with the function that draws it. A caller takes the table from FoodPictures and
 * runs an entry on a LineArt; the drawing functions hold no state of their own, so their whole
 * result is what they add to that object. The order of calls inside a function matters: a later
 * Shape hides what lies beneath it, so things are drawn from back to front. Coordinates are
 * absolute, with y growing downward and most subjects centred on x = 512.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// An apple: two lobes on top, a stalk and a leaf.
Poly AppleOutline(Vec2 c, double r) {
  // The path traces the right half, from the dip at the top to the bottom. Both ends must stay on
  // x = c.x, or the mirrored half would not meet it. For c = (512, 560) and r = 360 the dip is at
  // y 336.8, the side node at x 854 and the bottom at y 884.
  Path p({c.x, c.y - r * 0.62});
  p.CubicTo({c.x + r * 0.5, c.y - r * 1.05}, {c.x + r * 1.15, c.y - r * 0.6}, {c.x + r * 0.95, c.y + r * 0.15});
  p.CubicTo({c.x + r * 0.8, c.y + r * 0.8}, {c.x + r * 0.35, c.y + r * 1.05}, {c.x, c.y + r * 0.9});
  return p.Mirrored(c.x);
}

// The stalk starts at 0.55 r above the centre, a little below the dip at 0.62 r, and goes on
// before the fruit so that the outline hides its foot. Sizes are fractions of r, which lets one
// function serve radii from 80 to 360.
void Apple(LineArt& art, Vec2 c, double r) {
  art.Shape(Band({{c.x, c.y - r * 0.55}, {c.x + r * 0.08, c.y - r * 0.95}}, r * 0.2, r * 0.18));
  art.Shape(Petal({c.x + r * 0.08, c.y - r * 0.8}, -0.5, r * 0.55, r * 0.28));
  art.Shape(AppleOutline(c, r));
}

// Steam rising from a cup or a pot.
void Smoke(LineArt& art, Vec2 from) {
  Path p(from);
  // The two control points lie on one straight line through the joint at y - 100, so the curve
  // swings left and then right without a corner.
  p.QuadTo({from.x - 40, from.y - 50}, {from.x, from.y - 100});
  p.QuadTo({from.x + 40, from.y - 150}, {from.x, from.y - 200});
  art.Line(p.Points());
}

// A plate seen a little from above: a rim around a well.
void Plate(LineArt& art, Vec2 c, double rx, double ry) {
  art.Shape(Ellipse(c, rx, ry));
  art.Loop(Ellipse(c, rx * 0.78, ry * 0.74));
}

void BigApple(LineArt& art) {
  Apple(art, {512, 560}, 360);
  art.Loop(Ellipse({360, 470}, 50, 90, 0.4));
  Sparkle(art, {150, 160}, 70);
  Sparkle(art, {880, 860}, 70);
  SmallStar(art, {860, 170}, 70);
  SmallStar(art, {150, 860}, 70, kUp + 0.3);
}

void Pear(LineArt& art) {
  Path p({512, 190});
  p.CubicTo({620, 190}, {640, 330}, {650, 420});
  p.CubicTo({800, 520}, {820, 860}, {512, 900});
  // Stalk and leaf come before the fruit: the stalk starts at y 210, 20 below the pear's top, and
  // the pear covers that end.
  art.Shape(Band({{512, 210}, {540, 110}}, 56, 50));
  art.Shape(Petal({530, 150}, -0.4, 170, 80));
  art.Shape(p.Mirrored(512));
  art.Loop(Ellipse({420, 700}, 45, 80, 0.3));
  SmallStar(art, {160, 200}, 70);
  SmallStar(art, {870, 230}, 60, kUp + 0.3);
  Sparkle(art, {160, 800}, 70);
  Sparkle(art, {870, 860}, 60);
}

void Cherries(LineArt& art) {
  // Both stems leave the same point and end inside their cherries. The left one stops about 100
  // from the centre of a circle of radius 170, so the cherry drawn later hides its end. The small
  // circle at the top then covers the joint.
  Path left({520, 160});
  left.QuadTo({360, 320}, {330, 600});
  Path right({520, 160});
  right.QuadTo({640, 330}, {690, 620});
  art.Shape(Band(left.Points(), 30, 26));
  art.Shape(Band(right.Points(), 30, 26));
  Leaf(art, {520, 170}, -0.3, 260, 120);
  art.Shape(Circle({320, 700}, 170));
  art.Shape(Circle({700, 720}, 170));
  art.Loop(Ellipse({260, 650}, 35, 55, 0.5));
  art.Loop(Ellipse({640, 670}, 35, 55, 0.5));
  art.Shape(Circle({520, 165}, 40));
  Sparkle(art, {150, 200}, 70);
  Sparkle(art, {880, 260}, 60);
}

void IceCream(LineArt& art) {
  const Poly cone = Rounded({{330, 520}, {694, 520}, {512, 960}}, 30);
  art.Shape(cone);
  // The waffle lines start and end outside the cone and rely on LineWithin to cut them at its
  // edge. At y 600 the cone's left side is near x 363, while this line starts at x 330.
  art.LineWithin({{330, 600}, {640, 900}}, cone);
  art.LineWithin({{694, 600}, {384, 900}}, cone);
  art.Shape(Scallops({512, 520}, 170, 50, 9, 0));
  art.Shape(Circle({512, 300}, 180));
  art.Shape(Circle({600, 150}, 56));
  Sparkle(art, {170, 210}, 70);
  Sparkle(art, {860, 380}, 60);
}

void Cupcake(LineArt& art) {
  const Poly cup{{300, 560}, {724, 560}, {660, 900}, {364, 900}};
  art.Shape(cup);
  // Four pleats split the cup into five strips. The top is 424 wide and the bottom 296, hence
  // steps of about 85 and 59: the first pleat runs from x 385 to x 423, leaning inward like the
  // cup's side. Change the steps along with the corners.
  for (int k = 1; k < 5; ++k) art.LineWithin({{300 + k * 85.0, 560}, {364 + k * 59.0, 900}}, cup);
  art.Shape(CloudOutline({512, 480}, 520, 260, 7));
  art.Shape(Circle({512, 300}, 72));
  art.Shape(Band({{512, 240}, {560, 170}}, 34, 30));
  Sparkle(art, {160, 200}, 70);
  Sparkle(art, {870, 220}, 60);
}

void Lollipop(LineArt& art) {
  art.Shape(Band({{512, 600}, {512, 960}}, 48, 48));
  const Vec2 c{512, 400};
  art.Shape(Circle(c, 280));
  art.Loop(Circle(c, 190));
  art.Loop(Circle(c, 90));
  // Eight strokes, 45 degrees apart, join the circles of radius 190 and 280. The outer end is
  // turned a further 0.35 radians, which makes them slant like a twist instead of pointing
  // straight out.
  for (int i = 0; i < 8; ++i) art.Line({Polar(c, 190, kUp + kPi * i / 4), Polar(c, 280, kUp + kPi * i / 4 + 0.35)});
  art.Shape(Ellipse({512, 690}, 90, 40));
  Sparkle(art, {150, 200}, 70);
  Sparkle(art, {880, 840}, 60);
}

void Watermelon(LineArt& art) {
  const Vec2 c{512, 330};
  // With y downward, angles from 0 to pi run through the lower half, so this is a slice with its
  // flat side up. Rind and flesh share the centre, which keeps the rind 70 wide all along the
  // curve.
  const Poly outer = Arc(c, 440, 0, kPi);
  art.Shape(outer);
  const Poly flesh = Arc(c, 370, 0, kPi);
  art.Loop(flesh);
  for (const Vec2 s : {Vec2{380, 480}, Vec2{512, 540}, Vec2{644, 480}, Vec2{512, 410}})
    art.Blot(Teardrop(s, kUp, 60, 30));
  SmallStar(art, {160, 820}, 80);
  SmallStar(art, {860, 820}, 70, kUp + 0.3);
  Sparkle(art, {160, 140}, 70);
  Sparkle(art, {870, 140}, 70);
  SmallStar(art, {512, 880}, 60);
  Sparkle(art, {330, 860}, 60);
  Sparkle(art, {700, 860}, 60);
  SmallStar(art, {512, 140}, 60);
}

void Donut(LineArt& art) {
  const Vec2 c{512, 520};
  art.Shape(Circle(c, 400));
  art.Loop(WavyRing(c, 320, 24, 10));
  art.Shape(Circle(c, 120));
  for (int i = 0; i < 8; ++i) {
    const Vec2 p = Polar(c, 225, 2 * kPi * i / 8 + 0.2);
    const double a = i * 1.3;
    // A negative radius gives the point opposite, so the sprinkle is centred on p with its ends 60
    // apart. Turning by 1.3 radians from one to the next keeps the sprinkles from lining up.
    art.Loop(Band({Polar(p, 30, a), Polar(p, -30, a)}, 40, 40));
  }
}

void CakeSlice(LineArt& art) {
  art.Shape(Ellipse({512, 850}, 420, 100));
  const Poly body{{180, 470}, {840, 380}, {840, 780}, {180, 860}};
  art.Shape(body);
  art.LineWithin({{180, 600}, {840, 520}}, body);
  art.LineWithin({{180, 730}, {840, 650}}, body);
  // The top reuses the body's two upper corners, (180, 470) and (840, 380), so the faces meet
  // along one edge. Move those corners in both places.
  art.Shape({{180, 470}, {600, 250}, {840, 380}});
  art.Shape(Circle({640, 230}, 70));
  art.Shape(Band({{650, 170}, {690, 110}}, 30, 26));
  for (int i = 0; i < 3; ++i) art.Loop(Heart({300 + i * 200.0, 690 - i * 25.0}, 34));
  Sparkle(art, {200, 180}, 70);
}

void Pizza(LineArt& art) {
  const Vec2 c{512, 512};
  art.Shape(Circle(c, 440));
  art.Loop(Circle(c, 370));
  for (int i = 0; i < 6; ++i) art.Line({Polar(c, 0, 0), Polar(c, 370, kUp + kPi * i / 3)});
  for (int i = 0; i < 6; ++i) {
    // The half step puts toppings between the cuts: the first cut is at 0 degrees from the top,
    // the first topping at 30. The inner one is turned 0.2 radians more, yet stays about 41 from
    // the next cut, enough for its radius of 34.
    art.Shape(Circle(Polar(c, 250, kUp + kPi * (i + 0.5) / 3), 50));
    art.Shape(Circle(Polar(c, 130, kUp + kPi * (i + 0.5) / 3 + 0.2), 34));
  }
}

void Burger(LineArt& art) {
  art.Shape(RoundRect(180, 760, 664, 130, 60));
  art.Shape(RoundRect(160, 650, 704, 100, 40));
  art.Shape(RoundRect(150, 570, 724, 70, 30));
  Path bun({180, 560});
  // The curve does not reach its control points at y 220. Its top is at (2 * 560 + 6 * 220) / 8 =
  // 305, so the highest seed, at y 350, still lies on the bun.
  bun.CubicTo({180, 220}, {844, 220}, {844, 560});
  art.Shape(bun.Points());
  for (const Vec2 s : {Vec2{380, 400}, Vec2{512, 350}, Vec2{640, 410}, Vec2{460, 470}, Vec2{600, 480}})
    art.Loop(Ellipse(s, 40, 24, 0.4));
}

void Banana(LineArt& art) {
  for (int k = 0; k < 3; ++k) {
    // The offset is -160, 0 or 160, and is scaled down at the ends. The upper ends sit close
    // together at x 372, 420 and 468, while the lower ones spread to 604, 700 and 796, giving a
    // bunch that fans out.
    const double dx = (k - 1) * 160.0;
    Path p({420 + dx * 0.3, 220});
    p.CubicTo({300 + dx, 420}, {400 + dx, 780}, {700 + dx * 0.6, 860});
    art.Shape(Band(p.Points(), 90, 40));
  }
  art.Shape(RoundRect(390, 150, 110, 90, 20));
  SmallStar(art, {820, 200}, 70);
  SmallStar(art, {180, 860}, 60, kUp + 0.3);
}

void Teapot(LineArt& art) {
  art.Line({{60, 900}, {964, 900}});
  art.Shape(Band({{720, 480}, {840, 420}, {860, 560}, {740, 650}}, 40, 40, true));
  Path spout({330, 640});
  spout.QuadTo({180, 600}, {140, 430});
  art.Shape(Band(spout.Points(), 90, 50));
  art.Shape(Ellipse({512, 640}, 260, 220));
  art.Line(EllipseArc({512, 640}, 260, 220, 0.2, kPi - 0.2));
  art.Shape(Ellipse({512, 440}, 160, 50));
  art.Shape(Circle({512, 380}, 40));
  art.Loop(Heart({512, 660}, 70));
  art.Shape(Ellipse({512, 880}, 200, 30));
}

void BirthdayCake(LineArt& art) {
  art.Shape(Ellipse({512, 890}, 440, 70));
  art.Shape(RoundRect(170, 620, 684, 260, 30));
  art.Shape(RoundRect(250, 430, 524, 200, 30));
  art.Line(WaveLine(170, 854, 680, 20, 114));
  art.Line(WaveLine(250, 774, 480, 18, 104));
  for (int i = 0; i < 3; ++i) {
    // Candles stand at x 380, 512 and 644. Their foot is at 290 + 140 = 430, exactly the top of
    // the upper tier.
    const double x = 380 + i * 132.0;
    art.Shape(RoundRect(x - 22, 290, 44, 140, 10));
    art.Shape(Teardrop({x, 270}, kUp, 80, 44));
  }
  for (int i = 0; i < 4; ++i) art.Loop(Heart({270 + i * 160.0, 790}, 40));
}

void FruitBowl(LineArt& art) {
  Apple(art, {340, 470}, 150);
  Path pear({680, 270});
  pear.CubicTo({750, 270}, {760, 380}, {760, 420});
  pear.CubicTo({850, 480}, {840, 600}, {680, 600});
  art.Shape(pear.Mirrored(680));
  art.Shape(Circle({512, 530}, 130));
  for (int i = 0; i < 5; ++i) art.Shape(Circle({440 + i * 36.0, 400 + (i % 2) * 20.0}, 40));
  // The bowl follows the fruit so that it hides whatever hangs below its rim at y 560, such as the
  // orange-sized circle that reaches y 660.
  Path bowl({120, 560});
  bowl.CubicTo({140, 860}, {884, 860}, {904, 560});
  art.Shape(bowl.Points());
  art.Line(WaveLine(180, 844, 660, 16, 120));
  art.Shape(RoundRect(390, 820, 244, 60, 20));
  art.Line({{60, 880}, {964, 880}});
}

void Breakfast(LineArt& art) {
  Frame(art);
  Plate(art, {420, 600}, 330, 230);
  art.Shape(CloudOutline({360, 580}, 260, 200, 6));
  art.Shape(Circle({360, 580}, 60));
  art.Shape(RoundRect(500, 500, 160, 60, 26));
  art.Shape(RoundRect(510, 600, 150, 60, 26));
  art.Shape(RoundRect(740, 240, 170, 220, 20));
  art.Shape(Band({{900, 290}, {960, 320}, {950, 400}, {905, 410}}, 26, 26, true));
  art.Shape(Ellipse({825, 240}, 85, 26));
  Smoke(art, {825, 160});
  art.Shape(RoundRect(120, 120, 120, 300, 16));
  art.Loop(Rect(120, 200, 120, 120));
  Cloud(art, {500, 180}, 260, 110);
}

void Sundae(LineArt& art) {
  art.Shape(RoundRect(390, 880, 244, 60, 20));
  art.Shape(Band({{512, 880}, {512, 700}}, 60, 60, false));
  Path glass({220, 460});
  glass.CubicTo({230, 700}, {794, 700}, {804, 460});
  art.Shape(glass.Points());
  art.LineWithin(WaveLine(200, 824, 560, 16, 110), glass.Points());
  for (int k = 0; k < 3; ++k) art.Shape(Circle({330 + k * 182.0, 400}, 120));
  art.Shape(Circle({512, 270}, 120));
  art.Shape(Circle({512, 120}, 56));
  art.Shape(Band({{512, 70}, {560, 20}}, 14, 12));
  art.Shape(Band({{700, 300}, {860, 120}}, 44, 44));
}

void PicnicBasket(LineArt& art) {
  Frame(art);
  art.Line({{FrameLeft(), 760}, {FrameRight(), 760}});
  Path handle({320, 520});
  handle.CubicTo({320, 220}, {704, 220}, {704, 520});
  art.Shape(Band(handle.Points(), 40, 40));
  const Poly basket{{260, 500}, {764, 500}, {720, 860}, {304, 860}};
  art.Shape(basket);
  for (int k = 1; k < 4; ++k) art.LineWithin({{200, 500 + k * 90.0}, {824, 500 + k * 90.0}}, basket);
  // Six strips again narrow toward the bottom: 504 / 6 = 84 at the top and 416 / 6, about 69, at
  // the base.
  for (int k = 1; k < 6; ++k) art.LineWithin({{260 + k * 84.0, 500}, {304 + k * 69.0, 860}}, basket);
  art.Shape(RoundRect(230, 460, 564, 60, 20));
  Apple(art, {850, 840}, 80);
  Sun(art, {160, 160}, 70, 9, true);
  Cloud(art, {720, 150}, 300, 120);
}

void SweetJar(LineArt& art) {
  art.Shape(RoundRect(230, 300, 564, 620, 80));
  art.Shape(RoundRect(300, 200, 424, 110, 30));
  art.Shape(RoundRect(340, 120, 344, 90, 30));
  // The closest two centres are about 169 apart, more than the diameter of 124, so no sweet covers
  // another. Keep that spacing when adding one.
  for (const Vec2 s : {Vec2{340, 800}, Vec2{512, 820}, Vec2{680, 800}, Vec2{420, 650}, Vec2{600, 650}, Vec2{330, 500},
                       Vec2{512, 480}, Vec2{690, 500}})
    art.Shape(Circle(s, 62));
  art.Shape(Star({860, 200}, 70, 32, 5, kUp, 6));
  Sparkle(art, {140, 220}, 60);
}

void Sandwich(LineArt& art) {
  art.Shape(Ellipse({512, 860}, 420, 80));
  art.Shape(Rounded({{140, 780}, {884, 780}, {512, 300}}, 40));
  // The filling goes between the two slices in drawing order. The front slice ends at y 650 and
  // the back one at 780, so the filling at y 700 shows in the strip between them.
  art.Shape(Band(WaveLine(170, 854, 700, 18, 100), 44, 44));
  art.Shape(Rounded({{160, 650}, {864, 650}, {512, 200}}, 40));
  art.Loop(Rounded({{250, 610}, {774, 610}, {512, 270}}, 30));
  for (const Vec2 s : {Vec2{440, 500}, Vec2{580, 520}, Vec2{512, 420}}) art.Loop(Circle(s, 26));
  Sparkle(art, {160, 180}, 70);
  Sparkle(art, {870, 200}, 60);
}

// An ice lolly on its stick, with two wavy layers.
void IceLolly(LineArt& art) {
  art.Shape(RoundRect(472, 640, 80, 300, 34));
  const Poly lolly = RoundRect(352, 130, 320, 580, 150);
  art.Shape(lolly);
  // The wave runs from x 300 to 724, wider than the lolly at 352 to 672, so that the layer meets
  // both sides after cutting.
  art.LineWithin(WaveLine(300, 724, 330, 22, 110), lolly);
  art.LineWithin(WaveLine(300, 724, 520, 22, 110), lolly);
  for (const Vec2 s : {Vec2{170, 200}, Vec2{860, 220}, Vec2{180, 760}, Vec2{850, 780}}) Sparkle(art, s, 64);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls give the same vector. A new drawing function is reachable from
// outside only through an entry here.
const std::vector<PictureInfo>& FoodPictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"apple", Difficulty::Easy, BigApple},
      {"pear", Difficulty::Easy, Pear},
      {"cherries", Difficulty::Easy, Cherries},
      {"ice cream", Difficulty::Easy, IceCream},
      {"cupcake", Difficulty::Easy, Cupcake},
      {"watermelon", Difficulty::Easy, Watermelon},
      {"ice lolly", Difficulty::Easy, IceLolly},
      {"bananas", Difficulty::Medium, Banana},
      {"lollipop", Difficulty::Medium, Lollipop},
      {"donut", Difficulty::Medium, Donut},
      {"slice of cake", Difficulty::Medium, CakeSlice},
      {"pizza", Difficulty::Medium, Pizza},
      {"burger", Difficulty::Medium, Burger},
      {"teapot", Difficulty::Medium, Teapot},
      {"birthday cake", Difficulty::Medium, BirthdayCake},
      {"sandwich", Difficulty::Medium, Sandwich},
      {"sundae", Difficulty::Medium, Sundae},
      {"fruit bowl", Difficulty::Detailed, FruitBowl},
      {"breakfast", Difficulty::Detailed, Breakfast},
      {"picnic basket", Difficulty::Detailed, PicnicBasket},
      {"sweet jar", Difficulty::Detailed, SweetJar},
  };
  return kPictures;
}

}  // namespace contentgen
