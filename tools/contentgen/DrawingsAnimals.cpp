/*
 * Draws the animal pictures, one function each, in the coordinates of a 1024 x 1024 page with y
 * growing downward. Each function issues its parts back to front, so the ends of tails, legs and
 * ears disappear under the body or head that comes later; reordering the calls changes what is
 * hidden. Mirrored parts usually come from a loop in which side is -1 and then 1. AnimalPictures
 * at the end ties the functions to names and difficulties, and callers reach them through that
 * table.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// Both lists are walked in step, one radius for each point, so radii must hold at least as many
// entries as at.
void Bubbles(LineArt& art, std::initializer_list<Vec2> at, std::initializer_list<double> radii) {
  auto r = radii.begin();
  for (const Vec2& p : at) art.Shape(Circle(p, *r++));
}

// Tail, body and paws come first and the head last, so the head overlaps the top of the body.
// CatAndDog draws this same figure at a reduced scale, so a change here shows in both pictures.
void Cat(LineArt& art) {
  Path tail({650, 900});
  tail.CubicTo({820, 900}, {880, 760}, {820, 600});
  art.Shape(Band(tail.Points(), 64, 44));
  art.Shape(Ellipse({512, 760}, 190, 190));
  art.Loop(Ellipse({512, 790}, 100, 110));
  art.Shape(Ellipse({425, 935}, 62, 40));
  art.Shape(Ellipse({599, 935}, 62, 40));
  const Poly ear = Rounded({{335, 350}, {360, 150}, {490, 230}}, 24);
  // Head and ears become one outline; drawn separately, the head's circle would cut across the
  // base of each ear.
  art.Union({Circle({512, 400}, 190), ear, MirrorX(ear, 512)});
  const Poly inner = Rounded({{372, 290}, {384, 200}, {440, 240}}, 10);
  art.Loop(inner);
  art.Loop(MirrorX(inner, 512));
  Eye(art, {438, 385}, 38, {0, 0.2});
  Eye(art, {586, 385}, 38, {0, 0.2});
  art.Blot(Rounded({{486, 450}, {538, 450}, {512, 478}}, 6));
  // Angles between 0 and pi trace the lower half of a circle, as y grows downward. The two arcs,
  // centred 25 to either side of x = 512 with radius 25, meet under the nose and form the mouth.
  art.Line(Arc({487, 482}, 25, 0.2, kPi * 0.9));
  art.Line(Arc({537, 482}, 25, kPi * 0.1, kPi * 0.8));
  for (int side = -1; side <= 1; side += 2) {
    for (int k = -1; k <= 1; ++k) {
      // Whiskers fan out: their inner ends are 22 apart and their outer ends 40. They run from 110
      // to 215 off the centre line, past the head's radius of 190.
      art.Line({{512 + side * 110.0, 470 + k * 22.0}, {512 + side * 215.0, 462 + k * 40.0}});
    }
  }
}

// A dog sitting; small is the face for a dog drawn at about half size, whose eyes and
// muzzle would fill up with ink at the full drawing's proportions.
void SittingDog(LineArt& art, bool small) {
  Path tail({680, 820});
  tail.QuadTo({800, 800}, {830, 650});
  art.Shape(Band(tail.Points(), 54, 38));
  art.Shape(Ellipse({512, 770}, 200, 190));
  art.Loop(Ellipse({512, 800}, 105, 105));
  art.Shape(Ellipse({430, 935}, 70, 42));
  art.Shape(Ellipse({594, 935}, 70, 42));
  // The collar and its tag go on before the head, whose lower edge then overlaps the top of the
  // collar.
  art.Shape(Band({{392, 590}, {512, 612}, {632, 590}}, 40, 40));
  art.Shape(Circle({512, 650}, 30));
  art.Shape(Circle({512, 390}, 185));
  // The ears follow the head, so they hang down over its sides; opposite tilts make them mirror
  // images.
  art.Shape(Ellipse({330, 420}, 62, 140, 0.28));
  art.Shape(Ellipse({694, 420}, 62, 140, -0.28));
  // At the 0.57 scale of CatAndDog these eyes come out about 26 in radius, where the full
  // drawing's 32 would shrink to 18. The branch also leaves out the eye patch, the split mouth and
  // the tongue, and returns before the large face is drawn.
  if (small) {
    Eye(art, {436, 340}, 46, {0, 0.1});
    Eye(art, {588, 340}, 46, {0, 0.1});
    art.Shape(Ellipse({512, 478}, 110, 76));
    art.Blot(Ellipse({512, 440}, 38, 26));
    Smile(art, {512, 490}, 110, 18);
    return;
  }
  // The patch must precede the eyes, since the right eye sits on top of it.
  art.Shape(Ellipse({598, 345}, 70, 62, 0.3));
  Eye(art, {442, 345}, 32);
  Eye(art, {590, 345}, 32);
  art.Shape(Ellipse({512, 470}, 95, 68));
  art.Blot(Ellipse({512, 438}, 34, 24));
  art.Line({{512, 462}, {512, 490}});
  art.Line(Arc({482, 488}, 30, 0.3, kPi * 0.85));
  art.Line(Arc({542, 488}, 30, kPi * 0.15, kPi * 0.7));
  art.Shape(RoundPetal({512, 515}, kPi / 2, 60, 52));
}

void Dog(LineArt& art) { SittingDog(art, false); }

void Bunny(LineArt& art) {
  art.Shape(Circle({690, 830}, 55));
  art.Shape(Ellipse({512, 730}, 190, 210));
  art.Loop(Ellipse({512, 760}, 105, 125));
  for (int side = -1; side <= 1; side += 2) {
    // The ears start inside the head: this base is about 117 from the head's centre, whose radius
    // is 155, so the circle drawn after the loop covers both roots.
    const Vec2 base{512 + side * 60.0, 290};
    const double a = kUp + side * 0.22;
    art.Shape(RoundPetal(base, a, 290, 110));
    // The inner ear follows the same axis, starting 40 up the ear and ending at 250 of its 290
    // length, which leaves a rim all round.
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
  // The teeth start at y = 464, just above the lowest point of the mouth arcs at 468, so they
  // overlap the mouth and leave no gap.
  art.Shape(RoundRect(484, 464, 56, 42, 8));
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
  // One pass places a foot and an ear on each side. The feet lie over the body, already drawn; the
  // ears wait for the head below, which covers their inner edges.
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
  Cheeks(art, {405, 405}, {619, 405}, 34);
}

// The branch is drawn before the bird and the toes after both, so the toes appear to grip the
// branch in front of the body.
void Owl(LineArt& art) {
  art.Shape(Band({{70, 840}, {500, 825}, {954, 800}}, 54, 46));
  Leaf(art, {860, 805}, -0.6, 110, 50);
  const Poly body = Ellipse({512, 540}, 240, 300);
  const Poly tuft = Rounded({{300, 330}, {310, 170}, {420, 260}}, 16);
  art.Union({body, tuft, MirrorX(tuft, 512)});
  art.Loop(Ellipse({512, 680}, 150, 130));
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3 - row; ++k) {
      // Chest feathers in staggered rows: the first has three arcs at x = 440, 512 and 584, the
      // second two at 476 and 548, each under a gap of the row above.
      const Vec2 c{440 + k * 72.0 + row * 36.0, 640 + row * 70.0};
      art.Line(Arc(c, 30, 0.2, kPi - 0.2));
    }
  art.Shape(Ellipse({300, 600}, 70, 170, 0.18));
  art.Shape(Ellipse({724, 600}, 70, 170, -0.18));
  art.Shape(Circle({425, 420}, 98));
  art.Shape(Circle({599, 420}, 98));
  // The sideways looks have opposite signs, so both pupils turn slightly towards the beak.
  Eye(art, {425, 425}, 50, {0.1, 0});
  Eye(art, {599, 425}, 50, {-0.1, 0});
  art.Shape(Rounded({{480, 500}, {544, 500}, {512, 560}}, 8));
  for (int side = -1; side <= 1; side += 2)
    for (int k = -1; k <= 1; ++k) art.Shape(Ellipse({512 + side * 90.0 + k * 30.0, 838}, 17, 28));
}

void Penguin(LineArt& art) {
  // The flippers start 200 off the centre line, inside the body's outline at that height, and
  // point down and outwards. The body drawn next hides their shoulders.
  for (int side = -1; side <= 1; side += 2)
    art.Shape(RoundPetal({512 + side * 200.0, 470}, kPi / 2 - side * 0.55, 260, 95));
  art.Shape(Ellipse({512, 560}, 230, 330));
  art.Loop(Ellipse({512, 640}, 160, 240));
  art.Shape(Ellipse({430, 905}, 85, 36));
  art.Shape(Ellipse({594, 905}, 85, 36));
  // Only the right half of the hat is traced, from its top to the centre of its lower edge;
  // mirroring about x = 512 supplies the rest. The brim, spanning y = 270 to 326, then covers that
  // lower edge at 300.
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
  // Seaweed grows in the gaps below the fish and stops short of it.
  const double weedX[3] = {100, 620, 900}, weedHeight[3] = {400, 210, 230};
  for (int k = 0; k < 3; ++k) {
    Poly weed;
    for (int i = 0; i <= 40; ++i) {
      const double t = i / 40.0;
      // t climbs from the seabed to the tip, so the band narrows upwards from 44 to 20. Adding k
      // shifts the phase, which gives each plant a different sway.
      weed.push_back({weedX[k] + 25 * std::sin(t * 9 + k), 960 - t * weedHeight[k]});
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
    // The stripes run from y = 250 to 710 while the body spans only 290 to 670. The overshoot
    // makes them reach the outline at both ends, and LineWithin keeps them inside it, so they
    // divide the body into closed regions.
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

// Legs, tail, neck and head all come before the shell that covers their inner ends. The rounded
// bar drawn last hides the shell's lower edge and the tops of the legs.
void Turtle(LineArt& art) {
  art.Shape(RoundRect(275, 600, 90, 150, 40));
  art.Shape(RoundRect(660, 600, 90, 150, 40));
  art.Shape(Rounded({{205, 600}, {70, 640}, {205, 670}}, 14));
  art.Shape(Band({{700, 560}, {800, 500}}, 90, 90));
  art.Shape(Circle({820, 460}, 95));
  Eye(art, {850, 430}, 36);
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
    // Skips the two hexagon corners that point down, at 60 and 120 degrees (1.05 and 2.09
    // radians). The corners at 0, 180, 240 and 300 degrees get a seam out to the dome; the two
    // near-vertical lines after the loop divide the lower part instead.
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
  // Four curves, the last ending at the starting point (170, 560), so the outline closes on
  // itself.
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
    // The belly grooves begin slightly above the belly line and run to y = 760, beyond the
    // underside, so no open gap remains at either end.
    art.LineWithin({{x, 600}, {x + 10, 760}}, whale);
  }
  Eye(art, {300, 470}, 30);
  Smile(art, {250, 550}, 90, 22);
  art.Loop(Ellipse({372, 540}, 36, 24));
  // Both jets are traced from the centre outwards, which puts the wide end of 40 at the spout and
  // the narrow 24 at the falling tip. This is why the first arc runs backwards, from 1.9 pi to 1.2
  // pi. The upright column follows and covers where they join.
  art.Shape(Band(Arc({320, 230}, 90, kPi * 1.9, kPi * 1.2), 40, 24));
  art.Shape(Band(Arc({480, 230}, 90, kPi * 1.1, kPi * 1.8), 40, 24));
  art.Shape(Band({{400, 330}, {400, 170}}, 44, 40));
  art.Shape(Teardrop({222, 300}, kUp, 84, 54));
  art.Shape(Teardrop({578, 300}, kUp, 84, 54));
}

void Octopus(LineArt& art) {
  for (int i = 0; i < 6; ++i) {
    const double x = 260 + i * 100.0;
    Poly arm;
    for (int k = 0; k <= 40; ++k) {
      const double t = k / 40.0;
      // The arms spread as they descend: apart from the sine's sway, the outermost left arm goes
      // from x = 260 to 134 and the outermost right one from 760 to 884. All start at y = 500,
      // under the head, which reaches down to 640.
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
      // along is the leg's position round the shell and down the slope of its lower part, both in
      // radians. Hips lie on the shell's ellipse shrunk to 0.8, so the shell drawn later covers
      // them.
      const double along = 0.1 + 0.32 * k, down = 0.25 + 0.3 * k;
      const Vec2 hip{512 + side * 250 * 0.8 * std::cos(along), 620 + 170 * 0.8 * std::sin(along)};
      // An angle a on the right becomes pi - a on the left, which mirrors the leg. The first right
      // leg has its hip near (711, 634), its knee near (852, 582) and its foot near (925, 665).
      const Vec2 knee = Polar(hip, 150, side > 0 ? -0.35 + 0.3 * k : kPi + 0.35 - 0.3 * k);
      const Vec2 foot = Polar(knee, 110, side > 0 ? down + 0.6 : kPi - down - 0.6);
      art.Shape(Band({hip, knee, foot}, 36, 26));
    }
    const Vec2 elbow{512 + side * 300.0, 430};
    art.Shape(Band({{512 + side * 170.0, 560}, elbow, {512 + side * 330.0, 330}}, 44, 40));
    art.Shape(Pacman({512 + side * 330.0, 250}, 95, kUp + side * 0.25, 0.9, 25));
    // The stalks end at x = 432 and 592, where the eyes are drawn afterwards to cover their tips.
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
  // The ladybird sits in the middle of the leaf; the veins show only where its legs leave room.
  const Vec2 base{90, 640};
  const double along = -0.1;
  const Poly leaf = Petal(base, along, 860, 470);
  art.Shape(leaf);
  art.Shape(Band({base, {45, 672}}, 24, 20));
  art.LineWithin({Polar(base, 30, along), Polar(base, 820, along)}, leaf);
  // Side veins leave the midrib only near its two ends, about 86 and 740 along it. The legs span x
  // = 280 to 770, so veins nearer the middle would run into them.
  for (double t : {0.1, 0.86}) {
    const Vec2 root = Polar(base, 860 * t, along);
    art.LineWithin({root, Polar(root, 110, along - 0.7)}, leaf);
    art.LineWithin({root, Polar(root, 110, along + 0.7)}, leaf);
  }
  const Vec2 c{525, 560};
  for (int side = -1; side <= 1; side += 2)
    for (int k = -1; k <= 1; ++k)
      art.Shape(Band({{c.x + side * 150.0, c.y + k * 90.0}, {c.x + side * 245.0, c.y + k * 105.0 + 20}}, 28, 22));
  for (int side = -1; side <= 1; side += 2) {
    Path antenna({c.x + side * 30.0, c.y - 200});
    antenna.QuadTo({c.x + side * 60.0, c.y - 300}, {c.x + side * 125.0, c.y - 315});
    art.Line(antenna.Points());
    art.Shape(Circle({c.x + side * 135.0, c.y - 317}, 22));
  }
  art.Shape(Ellipse({c.x, c.y - 215}, 105, 90));
  Eye(art, {c.x - 42, c.y - 235}, 30);
  Eye(art, {c.x + 42, c.y - 235}, 30);
  Smile(art, {c.x, c.y - 190}, 50, 12);
  const Poly body = Circle(c, 210);
  art.Shape(body);
  // Runs 10 past the lower edge so that the line between the wings reaches the outline and splits
  // the body in two.
  art.LineWithin({{c.x, c.y - 210}, {c.x, c.y + 220}}, body);
  // Offsets from the body's centre, three to a side. The lowest pair is the tightest: 166 away
  // plus a radius of 42 makes 208 of the body's 210, so larger spots would break through the edge.
  const Vec2 spots[6] = {{-100, -80}, {-130, 50}, {-70, 150}, {100, -80}, {130, 50}, {70, 150}};
  for (const Vec2& s : spots) art.Shape(Circle(c + s, 42));
}

// A snail from the side: a spiral shell on a long foot, its eyes on stalks.
void Snail(LineArt& art) {
  const double ground = 860;
  art.Line({{40, ground}, {984, ground}});
  Cloud(art, {560, 150}, 320, 150);
  art.Shape(Circle({880, 150}, 80));
  Stem(art, {125, 700}, {125, ground}, 26, 10);
  RoundFlower(art, {125, 640}, 100, 5);
  // The snail a little smaller and to the right, clear of the flower.
  art.Place({580, 556}, 0.88);
  for (int side = 0; side < 2; ++side) {
    const Vec2 tip{side == 0 ? 770.0 : 850.0, side == 0 ? 400.0 : 420.0};
    art.Line({{790 + side * 30.0, 560}, tip});
    art.Blot(Circle(tip, 20));
  }
  // Foot and neck are joined into one outline. The foot rests on ground in the snail's own
  // coordinates; after placement that is 556 + 348 x 0.88 = 862, practically on the line already
  // drawn at 860.
  art.Union({RoundRect(150, ground - 95, 640, 95, 47), Band({{700, ground - 50}, {790, 660}, {810, 560}}, 120, 110)});
  art.Blot(Circle({820, 610}, 16));
  art.Line(Arc({800, 660}, 34, 0.3, kPi * 0.75));
  const Vec2 c{450, 560};
  art.Shape(Circle(c, 230));
  Poly spiral;
  for (int i = 0; i <= 300; ++i) {
    const double t = i / 300.0;
    // Winds 2.2 turns inward from the bottom of the shell, the radius falling from 225 to 55.
    // Starting 5 inside the shell's edge of 230 lets the line practically join it.
    spiral.push_back(Polar(c, 225 - 170 * t, kPi * 0.5 + t * 2.2 * 2 * kPi));
  }
  art.LineWithin(spiral, Circle(c, 230));
  // Restores the full-page placement, so anything drawn after this uses plain page coordinates
  // again.
  art.Place({512, 512}, 1);
}

// A duck swimming to the right.
void Duck(LineArt& art) {
  Cloud(art, {210, 170}, 300, 140);
  Cloud(art, {800, 230}, 240, 110);
  Cloud(art, {160, 420}, 200, 100);
  art.Line(WaveLine(40, 984, 740, 14, 150));
  art.Line(WaveLine(40, 984, 880, 14, 150));
  const Poly body = Ellipse({470, 650}, 280, 150);
  const Poly tail = Rounded({{230, 590}, {130, 470}, {330, 560}}, 14);
  // The neck has to start inside the body and end inside the head, since the two do not touch and
  // it alone links them into a single outline.
  const Poly neck = Band({{600, 600}, {680, 470}}, 110, 100);
  const Poly head = Circle({700, 410}, 115);
  art.Union({body, tail, neck, head});
  art.Shape(Rounded({{795, 385}, {915, 420}, {800, 460}}, 12));
  art.Blot(Circle({730, 380}, 20));
  art.Shape(Circle({520, 150}, 80));
  art.Shape(Ellipse({880, 815}, 90, 26));
  art.Loop(Petal({300, 610}, 0.12, 290, 130));
}

// A cat asleep on a cushion, curled up with its tail round its front.
void SleepingCat(LineArt& art) {
  art.Shape(RoundRect(90, 520, 844, 330, 110));
  art.Shape(Ellipse({540, 590}, 310, 200));
  // Follows the lower front of the body, from the right round to the left, narrowing from 70 to 46
  // as it nears the head.
  art.Shape(Band(EllipseArc({540, 600}, 300, 190, 0.1, kPi * 0.8), 70, 46));
  const Poly ear = Rounded({{220, 420}, {230, 270}, {330, 350}}, 16);
  // The second ear is the first turned by 1.05 radians, about 60 degrees, round the head's centre.
  // The inner ears use the same centre and angle; change them together or they slip out of place.
  art.Union({Circle({320, 500}, 145), ear, Rotate(ear, {320, 500}, 1.05)});
  art.Line(Arc({270, 500}, 28, 0.3, kPi - 0.3));
  art.Line(Arc({370, 500}, 28, 0.3, kPi - 0.3));
  art.Blot(Rounded({{305, 555}, {335, 555}, {320, 572}}, 4));
  art.Loop(Rounded({{243, 405}, {247, 315}, {305, 360}}, 10));
  art.Loop(Rotate(Rounded({{243, 405}, {247, 315}, {305, 360}}, 10), {320, 500}, 1.05));
  const Poly ball = Circle({890, 930}, 80);
  art.Shape(ball);
  art.LineWithin(Arc({820, 880}, 105, -0.4, 1.3), ball);
  art.LineWithin(Arc({960, 980}, 105, kPi - 0.4, kPi + 1.3), ball);
  // Three letters Z, each one stroke through four points, and each 70 further right and 60 higher
  // than the one before.
  for (int k = 0; k < 3; ++k) art.Line({{650 + k * 70.0, 300 - k * 60.0}, {700 + k * 70.0, 300 - k * 60.0}, {650 + k * 70.0, 350 - k * 60.0}, {700 + k * 70.0, 350 - k * 60.0}});
}

// A frog on a lily pad with big round eyes.
void Frog(LineArt& art) {
  art.Line(WaveLine(40, 984, 900, 12, 180));
  art.Shape(Ellipse({512, 820}, 420, 110));
  art.Line({{512, 820}, {590, 925}});
  for (int side = -1; side <= 1; side += 2) {
    art.Shape(Ellipse({512 + side * 230.0, 700}, 110, 80, side * 0.4));
    art.Shape(Ellipse({512 + side * 300.0, 790}, 110, 40));
  }
  art.Shape(Ellipse({512, 650}, 220, 180));
  art.Loop(Ellipse({512, 690}, 130, 110));
  // The front feet overlap by 24 in the middle, from x = 500 to 524; joining them avoids a thin
  // sliver there.
  art.Union({Ellipse({440, 800}, 84, 38), Ellipse({584, 800}, 84, 38)});
  // The bulges of radius 85 belong to the head's outline and leave a rim of 29 round the eyes of
  // radius 56.
  art.Union({Ellipse({512, 430}, 240, 150), Circle({395, 320}, 85), Circle({629, 320}, 85)});
  Eye(art, {395, 320}, 56, {0, 0.1});
  Eye(art, {629, 320}, 56, {0, 0.1});
  Smile(art, {512, 470}, 260, 50);
}

// A little bird flying past the clouds.
void Bird(LineArt& art) {
  // A round little bird sitting on a branch, its tail fanned out behind.
  Cloud(art, {800, 170}, 280, 120);
  art.Shape(Circle({170, 160}, 80));
  art.Shape(Band({{60, 800}, {520, 770}, {964, 730}}, 52, 40));
  Leaf(art, {860, 735}, kUp - 0.5, 130, 60);
  // Three tail feathers fan out 0.4 radians apart from one point inside the body, which then
  // covers their roots.
  for (const double a : {kPi - 0.45, kPi - 0.05, kPi + 0.35}) art.Shape(Petal({340, 600}, a, 230, 84));
  art.Union({Ellipse({500, 600}, 200, 165), Circle({650, 420}, 115)});
  art.Shape(Petal({600, 560}, kPi + 0.2, 270, 140));
  art.Shape(Rounded({{745, 395}, {850, 425}, {745, 460}}, 12));
  art.Blot(Circle({678, 395}, 20));
}

// A fish with big fins in clear water, and a few bubbles.
void BigFish(LineArt& art) {
  Path tail({700, 500});
  tail.QuadTo({800, 400}, {920, 300});
  tail.QuadTo({860, 500}, {920, 700});
  tail.QuadTo({800, 600}, {700, 500});
  art.Shape(tail.Points());
  art.Shape(Petal({440, 340}, -kPi * 0.8, 200, 140));
  art.Shape(Petal({470, 660}, kPi * 0.78, 170, 110));
  const Poly body = Ellipse({460, 500}, 300, 200);
  art.Shape(body);
  Path stripe({560, 300});
  stripe.QuadTo({640, 500}, {560, 700});
  art.LineWithin(stripe.Points(), body);
  // A solid dot in place of Eye, so there is no narrow white ring to colour.
  art.Blot(Circle({290, 450}, 26));
  Smile(art, {240, 560}, 70, 16);
  Bubbles(art, {{190, 200}, {260, 110}, {830, 170}}, {48, 34, 40});
}

// A ladybird seen from above, with four big spots.
void BigLadybird(LineArt& art) {
  const Vec2 c{512, 600};
  for (int side = -1; side <= 1; side += 2) {
    Path antenna({c.x + side * 40.0, 260});
    antenna.QuadTo({c.x + side * 80.0, 150}, {c.x + side * 160.0, 140});
    art.Line(antenna.Points());
    art.Blot(Circle({c.x + side * 168.0, 140}, 22));
    // The legs start at most 277 from the centre, within the body's radius of 290, so the body
    // drawn later hides their inner ends.
    for (int k = -1; k <= 1; ++k) art.Line({{c.x + side * 250.0, c.y + k * 120.0}, {c.x + side * 330.0, c.y + k * 150.0 + 20}});
  }
  art.Shape(Ellipse({c.x, 300}, 150, 110));
  art.Blot(Circle({c.x - 55, 290}, 20));
  art.Blot(Circle({c.x + 55, 290}, 20));
  const Poly body = Circle(c, 290);
  art.Shape(body);
  art.LineWithin({{c.x, c.y - 290}, {c.x, c.y + 290}}, body);
  // Mirrored pairs that stay clear of the wing line and the edge: the lowest two reach 215 + 56 =
  // 271 of 290.
  for (const Vec2 s : {Vec2{-150, -120}, Vec2{150, -120}, Vec2{-170, 60}, Vec2{170, 60}, Vec2{-100, 190}, Vec2{100, 190}})
    art.Shape(Circle(c + s, 56));
}

// An elephant from the side, trunk held up.
void Elephant(LineArt& art) {
  const double ground = 880;
  art.Line({{40, ground}, {984, ground}});
  Cloud(art, {200, 170}, 300, 130);
  art.Shape(Band({{200, 520}, {150, 650}}, 34, 26));
  // The far legs a little behind the near ones, each leg wider at its foot.
  const auto leg = [&](double x, double width) {
    // x is the leg's left side before shaping. leg(220, 100) is 84 wide at the top, from 228 to
    // 312, and 112 at the foot, from 214 to 326. The tops at y = 600 lie under the body drawn
    // afterwards.
    art.Shape(Rounded({{x + 8, 600}, {x + width - 8, 600}, {x + width + 6, ground}, {x - 6, ground}}, 26));
  };
  leg(320, 84);
  leg(610, 84);
  leg(220, 100);
  leg(510, 100);
  art.Shape(Ellipse({450, 540}, 270, 190));
  // The trunk hangs down in front of the chest and curls forward at its tip.
  Path trunk({790, 500});
  trunk.CubicTo({840, 620}, {820, 760}, {900, 770});
  // The trunk goes before the head, which covers its root at (790, 500), and tapers from 96 to 48.
  art.Shape(Band(trunk.Points(), 96, 48));
  art.Shape(Circle({710, 430}, 150));
  art.Shape(Ellipse({630, 460}, 95, 130, 0.2));
  art.Blot(Circle({760, 400}, 18));
}

// A bee flying between two flowers.
void Bee(LineArt& art) {
  const double ground = 900;
  art.Line({{40, ground}, {984, ground}});
  Stem(art, {180, 700}, {180, ground}, 28, 10);
  RoundFlower(art, {180, 680}, 150, 5);
  Stem(art, {850, 740}, {850, ground}, 28, -10);
  RoundFlower(art, {850, 700}, 140, 6);
  art.Shape(Ellipse({610, 270}, 120, 160, 0.5));
  art.Shape(Ellipse({450, 280}, 120, 160, -0.5));
  art.Shape(Rounded({{730, 440}, {820, 480}, {730, 520}}, 10));
  const Poly body = Ellipse({520, 480}, 230, 150);
  art.Shape(body);
  // The stripes overshoot the body above and below, to be held to its outline; the head follows,
  // covering the front of the body.
  for (double x : {470.0, 560.0, 650.0}) art.LineWithin({{x, 300}, {x - 20, 660}}, body);
  art.Shape(Circle({310, 460}, 110));
  art.Blot(Circle({280, 440}, 16));
  Smile(art, {290, 500}, 60, 16);
  for (int side = -1; side <= 1; side += 2) {
    Path antenna({300 + side * 30.0, 360});
    antenna.QuadTo({290 + side * 60.0, 280}, {260 + side * 60.0, 250});
    art.Line(antenna.Points());
    art.Blot(Circle({260 + side * 60.0, 250}, 16));
  }
}

// A lion's face in a curly mane.
void Lion(LineArt& art) {
  const Vec2 c{512, 500};
  art.Shape(Scallops(c, 340, 70, 14));
  for (int side = -1; side <= 1; side += 2) {
    // The ears sit between mane and face. Their centres are 290 from the middle, 20 beyond the
    // face's radius, so slightly more than half of each shows.
    art.Shape(Circle({c.x + side * 200.0, c.y - 210}, 70));
    art.Loop(Circle({c.x + side * 200.0, c.y - 210}, 34));
  }
  art.Shape(Circle(c, 270));
  Eye(art, {c.x - 100, c.y - 60}, 44);
  Eye(art, {c.x + 100, c.y - 60}, 44);
  art.Shape(Ellipse({c.x, c.y + 110}, 150, 100));
  art.Blot(Rounded({{c.x - 50, c.y + 40}, {c.x + 50, c.y + 40}, {c.x, c.y + 90}}, 12));
  art.Line({{c.x, c.y + 90}, {c.x, c.y + 130}});
  art.Line(Arc({c.x - 40, c.y + 125}, 40, 0.2, kPi * 0.8));
  art.Line(Arc({c.x + 40, c.y + 125}, 40, kPi * 0.2, kPi * 0.8));
}

// A giraffe with a patchwork coat beside a tree.
void Giraffe(LineArt& art) {
  Frame(art);
  const double ground = 880;
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  // A tree behind, clear of the giraffe's back and head.
  art.Shape(Rect(120, 440, 52, ground - 440));
  art.Union({Circle({146, 330}, 96), Circle({104, 410}, 54), Circle({196, 410}, 54)});
  for (double x : {300.0, 370.0, 520.0, 590.0}) art.Shape(RoundRect(x, 620, 56, ground - 620, 20));
  art.Shape(Band({{250, 560}, {220, 690}}, 24, 16));
  const Poly body = Ellipse({450, 590}, 220, 120);
  const Poly neck = Band({{560, 560}, {640, 260}}, 110, 80);
  art.Union({body, neck});
  // Four patches lie on the body and the last two on the neck, following its slanted centre line;
  // moving the neck means moving those two as well.
  for (const Vec2 s : {Vec2{330, 570}, Vec2{440, 540}, Vec2{550, 590}, Vec2{420, 640}, Vec2{600, 420}, Vec2{625, 320}})
    art.Loop(Ellipse(s, 42, 32, 0.4));
  for (int side = -1; side <= 1; side += 2) {
    art.Line({{640 + side * 25.0, 190}, {640 + side * 35.0, 130}});
    art.Blot(Circle({640 + side * 35.0, 125}, 14));
  }
  art.Shape(Ellipse({580, 240}, 48, 26, -0.4));
  art.Shape(Ellipse({690, 240}, 110, 62, 0.35));
  art.Blot(Circle({680, 220}, 14));
  art.Blot(Circle({760, 265}, 8));
  Grass(art, 80, 960, 950, 40, 8);
}

// Two friends on the grass: a cat and a dog, side by side.
void CatAndDog(LineArt& art) {
  Frame(art);
  const double ground = 880;
  Sun(art, {160, 160}, 60, 9, true);
  Cloud(art, {620, 150}, 300, 120);
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  // Each friend is drawn in its own full-page coordinates and scaled here. The cat's paws end at
  // 610 + 463 x 0.55 = 865 and the dog's at 600 + 465 x 0.57 = 865, so both sit at one height.
  art.Place({300, 610}, 0.55);
  Cat(art);
  art.Place({720, 600}, 0.57, true);
  SittingDog(art, true);
  // Without this reset the grass would be scaled and shifted along with the dog.
  art.Place({512, 512}, 1);
  Grass(art, 80, 960, 950, 40, 8);
}

}  // namespace

// The position in this table is the index DrawPicture takes, so moving an entry changes which
// picture an index means. Keep new entries within their difficulty group. The difficulty is stated
// by hand and needs checking whenever a drawing gains or loses regions. "fish" and "ladybird" are
// the simple BigFish and BigLadybird; the fuller versions are listed under longer names.
const std::vector<PictureInfo>& AnimalPictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"snail", Difficulty::Easy, Snail},
      {"duck", Difficulty::Easy, Duck},
      {"sleeping cat", Difficulty::Easy, SleepingCat},
      {"frog", Difficulty::Easy, Frog},
      {"bird", Difficulty::Easy, Bird},
      {"fish", Difficulty::Easy, BigFish},
      {"ladybird", Difficulty::Easy, BigLadybird},
      {"dog", Difficulty::Medium, Dog},
      {"penguin", Difficulty::Medium, Penguin},
      {"cat", Difficulty::Medium, Cat},
      {"bunny", Difficulty::Medium, Bunny},
      {"teddy bear", Difficulty::Medium, Teddy},
      {"turtle", Difficulty::Medium, Turtle},
      {"whale", Difficulty::Medium, Whale},
      {"elephant", Difficulty::Medium, Elephant},
      {"bee", Difficulty::Medium, Bee},
      {"lion", Difficulty::Medium, Lion},
      {"owl", Difficulty::Detailed, Owl},
      {"fish and seaweed", Difficulty::Detailed, Fish},
      {"octopus", Difficulty::Detailed, Octopus},
      {"crab", Difficulty::Detailed, Crab},
      {"ladybird on a leaf", Difficulty::Detailed, Ladybird},
      {"giraffe", Difficulty::Detailed, Giraffe},
      {"cat and dog", Difficulty::Detailed, CatAndDog},
  };
  return kPictures;
}

}  // namespace contentgen
