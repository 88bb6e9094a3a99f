/*
 * Draws a set of flower, garden and tree pictures by issuing shapes and lines to a LineArt, then
 * lists them in a table with a name and a difficulty. The drawing functions keep no state between
 * calls, and a caller reaches them through the function pointers in that table. Coordinates are
 * absolute, with y growing downward, so ground lines have large y values. Calls run from back to
 * front: stems go in before the pots, vases and baskets that overlap their ends, so changing the
 * order changes the picture. Small helpers for the pot, face and rose are shared by several
 * pictures.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// A flower pot: a tapering body under a wide rim.
void Pot(LineArt& art, double cx, double top, double w, double h) {
  // The body starts at 22% of the height while the rim reaches down to 24%, so the two overlap and
  // leave no gap. With top 730 and h 250 the body starts at 785 and the rim ends at 790. The rim
  // is drawn second, over the body's top edge.
  art.Shape({{cx - w * 0.44, top + h * 0.22}, {cx + w * 0.44, top + h * 0.22}, {cx + w * 0.34, top + h},
             {cx - w * 0.34, top + h}});
  art.Shape(RoundRect(cx - w / 2, top, w, h * 0.24, 14));
}

// Places two eyes and a smile by fractions of r, so the face scales as a whole. The r passed in is
// the size of the face, not of the flower: DaisyInPot uses 86 on a daisy of 270, which puts the
// eyes about 30 units either side of the middle. Call it after the flower head, because it draws
// no background of its own.
void Face(LineArt& art, Vec2 c, double r) {
  art.Blot(Circle({c.x - r * 0.35, c.y - r * 0.12}, r * 0.11));
  art.Blot(Circle({c.x + r * 0.35, c.y - r * 0.12}, r * 0.11));
  Smile(art, {c.x, c.y + r * 0.2}, r * 0.7, r * 0.22);
}

// A rose seen from above: a scalloped head with its petals curling in to the middle.
void Rose(LineArt& art, Vec2 c, double r) {
  // The scalloped outline must come before the curl, which lies on top of it.
  art.Shape(Scallops(c, r, r * 0.1, 6));
  Poly curl;
  // Samples a spiral at 61 points, both ends included. The radius grows from 0.14r to 0.64r while
  // the angle turns 3.4 pi, or 1.7 turns, starting from straight up. Dividing by 60.0 keeps t
  // fractional; an integer division would give 0 until the last step.
  for (int i = 0; i <= 60; ++i) {
    const double t = i / 60.0;
    curl.push_back(Polar(c, r * (0.14 + 0.5 * t), kUp + t * 3.4 * kPi));
  }
  art.Line(curl);
}

void DaisyInPot(LineArt& art) {
  // The stem ends at y 740, ten units below the pot's top at 730, so the pot drawn later hides the
  // cut end. The same overlap is used in the other pot pictures.
  Stem(art, {512, 440}, {512, 740}, 34, 18);
  Leaf(art, {526, 660}, -0.45, 150, 76);
  Leaf(art, {498, 690}, kPi + 0.55, 150, 72);
  Pot(art, 512, 730, 360, 250);
  // This line is not clipped, so its ends are chosen to stay inside the pot. At y 890 the body
  // spans roughly 373 to 651, and the wave runs from 400 to 624.
  art.Line(WaveLine(400, 624, 890, 14, 75));
  Daisy(art, {512, 320}, 270, 12);
  Face(art, {512, 320}, 86);
}

// A scarecrow in the vegetable patch: a hat, a patched shirt on a pole, pumpkins at its feet.
void Scarecrow(LineArt& art) {
  Frame(art);
  const double ground = 850;
  Sun(art, {160, 160}, 60, 9, true);
  Cloud(art, {820, 150}, 260, 110);
  // The pole and the crossbar go in first, so that the shirt, sleeves and head are drawn over
  // them.
  art.Shape(Band({{512, 400}, {512, ground}}, 34, 34));
  art.Shape(Band({{180, 500}, {844, 500}}, 44, 44));
  // Straw at the ends of the sleeves.
  for (int side = -1; side <= 1; side += 2)
    for (int k = -1; k <= 1; ++k)
      art.Line({{512 + side * 330.0, 500 + k * 14.0}, {512 + side * 380.0, 500 + k * 34.0}});
  const Poly shirt = Rounded({{400, 440}, {624, 440}, {660, 700}, {364, 700}}, 24);
  art.Shape(shirt);
  art.Shape(RoundRect(190, 470, 150, 60, 20));
  art.Shape(RoundRect(684, 470, 150, 60, 20));
  art.Shape(Rect(560, 560, 70, 70));
  // The list elements must all be doubles: mixing in a plain 500 would stop the compiler from
  // deducing the list's type.
  for (const double y : {500.0, 580.0, 660.0}) art.Shape(Circle({470, y}, 14));
  art.Shape(Circle({512, 330}, 110));
  art.Blot(Circle({472, 310}, 14));
  art.Blot(Circle({552, 310}, 14));
  Smile(art, {512, 360}, 90, 26);
  art.Shape(RoundRect(360, 215, 304, 40, 20));
  const Poly hat = Rounded({{420, 230}, {440, 100}, {584, 100}, {604, 230}}, 18);
  art.Shape(hat);
  // The hat band is given wider than the hat, from 380 to 644, and LineWithin trims it to the
  // hat's sloping sides. The hat can change shape without new end points here.
  art.LineWithin({{380, 190}, {644, 190}}, hat);
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  for (const Vec2 c : {Vec2{230, 790}, Vec2{790, 800}}) {
    const Poly pumpkin = Ellipse(c, 110, 75);
    // The stalk starts at c.y - 70, five units below the pumpkin's top at c.y - 75, so the pumpkin
    // drawn next covers its base.
    art.Shape(Band({{c.x, c.y - 70}, {c.x + 10, c.y - 105}}, 20, 16));
    art.Shape(pumpkin);
    for (const double dx : {-45.0, 45.0}) {
      // Each rib starts and ends 80 units from the centre, past the pumpkin's half height of 75,
      // and is trimmed to the outline. The control point at 1.4 dx bows it outward: for dx 45 the
      // ends sit at 18 and the curve reaches 40.5 at its middle.
      Path rib({c.x + dx * 0.4, c.y - 80});
      rib.QuadTo({c.x + dx * 1.4, c.y}, {c.x + dx * 0.4, c.y + 80});
      art.LineWithin(rib.Points(), pumpkin);
    }
  }
  Grass(art, 380, 660, 940, 40, 3);
}

void Sunflower(LineArt& art) {
  const Vec2 c{512, 370};
  Stem(art, {512, 560}, {512, 970}, 40, -20);
  Leaf(art, {530, 800}, -0.45, 230, 110);
  Leaf(art, {496, 860}, kPi + 0.45, 210, 100);
  // The back ring is turned by half a step, 11.25 degrees, so its petals show in the gaps of the
  // front ring. It has to be drawn first, and its petals are shorter, 180 against 210.
  for (int i = 0; i < 16; ++i) {
    const double a = kUp + 2 * kPi * (i + 0.5) / 16;
    art.Shape(Petal(Polar(c, 140, a), a, 180, 84));
  }
  for (int i = 0; i < 16; ++i) {
    const double a = kUp + 2 * kPi * i / 16;
    art.Shape(Petal(Polar(c, 140, a), a, 210, 96));
  }
  // Petals start 140 from the centre, so a disc of radius 160 covers their roots. Keep the radius
  // above 140 if either value changes.
  art.Shape(Circle(c, 160));
  Eye(art, {c.x - 55, c.y - 30}, 26);
  Eye(art, {c.x + 55, c.y - 30}, 26);
  Smile(art, {c.x, c.y + 40}, 120, 36);
  Cheeks(art, {c.x - 100, c.y + 40}, {c.x + 100, c.y + 40}, 24);
}

void PotOfThree(LineArt& art) {
  // The three stems start far apart but end close together, at x 480, 512 and 548, all at y 740
  // and so inside the pot that starts at 720.
  Stem(art, {330, 380}, {480, 740}, 24, -30);
  Stem(art, {512, 290}, {512, 740}, 24, 0);
  Stem(art, {710, 420}, {548, 740}, 24, 30);
  Leaf(art, {505, 600}, kPi + 0.6, 150, 66);
  Leaf(art, {520, 560}, -0.6, 150, 66);
  Pot(art, 512, 720, 400, 260);
  art.Loop(Heart({512, 870}, 52));
  Daisy(art, {310, 360}, 170, 10);
  RoundFlower(art, {512, 220}, 150, 5);
  Rose(art, {720, 380}, 120);
}

void GardenFence(LineArt& art) {
  Frame(art);
  Sun(art, {180, 170}, 70, 10, true);
  Cloud(art, {680, 160}, 320, 140);
  const double ground = 800;
  art.Shape(Rect(FrameLeft(), 520, FrameRight() - FrameLeft(), 40));
  art.Shape(Rect(FrameLeft(), 680, FrameRight() - FrameLeft(), 40));
  // Eight pointed boards, each 76 wide, stand 117.7 apart, which leaves gaps of 41.7. The first is
  // centred at 100 and the last at 923.9. They come after the two rails, so the rails pass behind
  // them.
  for (int i = 0; i < 8; ++i) {
    const double x = 100 + i * 117.7;
    art.Shape({{x - 38, 470}, {x, 420}, {x + 38, 470}, {x + 38, ground}, {x - 38, ground}});
  }
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  // These positions place the stems and leaves only. The four flower calls below repeat the same
  // numbers, so a flower that moves must be changed in both places.
  const double heads[4][2] = {{190, 560}, {410, 610}, {630, 570}, {850, 620}};
  for (int i = 0; i < 4; ++i) {
    Stem(art, {heads[i][0], heads[i][1]}, {heads[i][0], ground + 80}, 22, 10);
    Leaf(art, {heads[i][0] + 6, ground + 20}, -0.7, 110, 48);
  }
  Rose(art, {190, 560}, 90);
  Daisy(art, {410, 610}, 120, 9);
  RoundFlower(art, {630, 570}, 110, 5);
  Rose(art, {850, 620}, 90);
  Grass(art, 70, 950, 950, 40, 8);
}

void Wreath(LineArt& art) {
  const Vec2 c{512, 512};
  art.Loop(Circle(c, 345));
  // Leaf pairs sit at odd multiples of 22.5 degrees, midway between the flowers of the next loop.
  // One leaf of each pair starts just outside the ring of 345 and points outward, the other starts
  // just inside and points to the centre.
  for (int i = 0; i < 8; ++i) {
    const double a = kUp + 2 * kPi * (i + 0.5) / 8;
    Leaf(art, Polar(c, 352, a), a, 110, 56);
    Leaf(art, Polar(c, 338, a), a + kPi, 100, 52);
  }
  for (int i = 0; i < 8; ++i) {
    const double a = kUp + 2 * kPi * i / 8;
    // Even steps fall at the top, right, bottom and left and get daisies; odd steps fall on the
    // diagonals and get round flowers.
    if (i % 2 == 0)
      Daisy(art, Polar(c, 345, a), 100, 9);
    else
      RoundFlower(art, Polar(c, 345, a), 92, 5);
  }
  art.Shape(Heart({512, 520}, 170));
  art.Loop(Heart({512, 530}, 100));
}

void Bouquet(LineArt& art) {
  const Vec2 neck{512, 640};
  const Vec2 heads[5] = {{280, 360}, {410, 230}, {620, 230}, {750, 360}, {512, 400}};
  // Each stem keeps only a fifth of its head's sideways distance at the neck, so the stems gather
  // there. A head at x 280 is 232 left of the middle, so its stem ends at 465.6 with a bend of
  // -23.2. The vase mouth spans 444 to 580, and the stems end 20 units below its lip.
  for (const Vec2& h : heads) Stem(art, h, {512 + (h.x - 512) * 0.2, neck.y}, 22, (h.x - 512) * 0.1);
  Leaf(art, {470, 560}, kPi + 0.7, 140, 60);
  Leaf(art, {554, 560}, -0.7, 140, 60);
  // Only the right half is described, starting and finishing on the axis x = 512; Mirrored(512)
  // supplies the left half. Moving either end off the axis would break the join between the
  // halves.
  Path vase({512, 620});
  vase.LineTo({580, 620});
  vase.CubicTo({560, 690}, {700, 760}, {690, 850});
  vase.CubicTo({680, 930}, {610, 960}, {600, 980});
  vase.LineTo({512, 980});
  art.Shape(vase.Mirrored(512));
  art.Loop(WavyRing({512, 850}, 70, 10, 8));
  Daisy(art, heads[0], 120, 9);
  Rose(art, heads[1], 105);
  RoundFlower(art, heads[2], 110, 6);
  Daisy(art, heads[3], 120, 11);
  RoundFlower(art, heads[4], 95, 5);
}

void Mushrooms(LineArt& art) {
  Frame(art);
  const double ground = 830;
  Cloud(art, {760, 170}, 300, 130);
  // The ground first, so the stems stand on it and end there.
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  // A big mushroom and a small one.
  art.Shape(Rect(330, 420, 150, ground - 420));
  Path cap({405, 250});
  cap.CubicTo({560, 250}, {660, 380}, {650, 520});
  cap.CubicTo({520, 480}, {450, 480}, {405, 480});
  art.Shape(cap.Mirrored(405));
  art.Loop(Circle({405, 340}, 42));
  art.Loop(Circle({285, 420}, 32));
  art.Loop(Circle({530, 415}, 34));
  art.Shape(Rect(715, 590, 90, ground - 590));
  Path cap2({760, 520});
  cap2.CubicTo({850, 520}, {900, 600}, {895, 680});
  cap2.CubicTo({820, 660}, {790, 660}, {760, 660});
  art.Shape(cap2.Mirrored(760));
  art.Loop(Circle({760, 590}, 26));
  RoundFlower(art, {150, 720}, 70, 5);
  Stem(art, {150, 760}, {150, ground}, 26, 0);
  Stem(art, {600, 790}, {600, ground}, 22, 0);
  Daisy(art, {600, 730}, 64, 8);
  Grass(art, 80, 960, 940, 40, 8);
}

void ButterflyFlower(LineArt& art) {
  const Vec2 c{512, 330};
  // Both sides come from one set of numbers: sx is -1 or 1 and flips the sideways offsets and the
  // tilts. The lower wing is drawn before the upper one, which overlaps it.
  for (int side = -1; side <= 1; side += 2) {
    const double sx = side;
    const Poly upper = Ellipse({c.x + sx * 150, c.y - 70}, 160, 115, sx * -0.5);
    const Poly lower = Ellipse({c.x + sx * 125, c.y + 95}, 105, 85, sx * 0.6);
    art.Shape(lower);
    art.Shape(upper);
    art.Loop(Circle({c.x + sx * 180, c.y - 85}, 50));
    art.Loop(Circle({c.x + sx * 95, c.y - 30}, 26));
    art.Loop(Ellipse({c.x + sx * 135, c.y + 105}, 50, 38, sx * 0.6));
    Path antenna({c.x + sx * 12, c.y - 150});
    antenna.QuadTo({c.x + sx * 30, c.y - 240}, {c.x + sx * 90, c.y - 260});
    art.Line(antenna.Points());
    art.Shape(Circle({c.x + sx * 96, c.y - 262}, 16));
  }
  // The body and head follow the loop so that they cover the inner ends of the wings and the
  // starts of the antennae.
  art.Shape(Ellipse({c.x, c.y + 20}, 26, 150));
  art.Shape(Circle({c.x, c.y - 150}, 38));
  Stem(art, {512, 780}, {512, 975}, 28, 12);
  Leaf(art, {526, 900}, -0.5, 150, 64);
  Leaf(art, {498, 930}, kPi + 0.5, 140, 60);
  Daisy(art, {512, 740}, 170, 12);
  art.Line({{260, 975}, {764, 975}});
}

void AppleTree(LineArt& art) {
  Frame(art);
  const double ground = 860;
  Path trunk({512, 560});
  trunk.LineTo({565, 560});
  trunk.CubicTo({560, 700}, {570, 800}, {620, ground});
  trunk.LineTo({512, ground});
  art.Shape(trunk.Mirrored(512));
  // Union joins the overlapping circles into one crown outline, so no circle edges show inside the
  // leaves. The lowest circle reaches y 670 and covers the trunk's top at 560.
  art.Union({Circle({512, 330}, 200), Circle({330, 420}, 150), Circle({694, 420}, 150), Circle({400, 540}, 120),
             Circle({624, 540}, 120), Circle({512, 560}, 110)});
  const Vec2 apples[6] = {{420, 300}, {600, 280}, {330, 460}, {700, 450}, {510, 480}, {610, 590}};
  for (const Vec2& a : apples) {
    art.Shape(Circle(a, 38));
    art.Line({{a.x, a.y - 38}, {a.x + 6, a.y - 56}});
  }
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  art.Shape(Circle({790, 820}, 38));
  art.Shape(Circle({250, 830}, 36));
  Sun(art, {150, 150}, 56, 9, false);
  Grass(art, 80, 960, 950, 40, 8);
}

void HappyCactus(LineArt& art) {
  // Each arm is an upright piece and a crosspiece that reaches 40 units into the trunk, which
  // spans x 432 to 592. Pieces must overlap to merge into a single outline. The trunk's foot at
  // 800 lies inside the pot drawn later, from 740 down.
  art.Union({RoundRect(432, 240, 160, 560, 80), RoundRect(272, 380, 100, 230, 50), RoundRect(292, 520, 180, 90, 45),
             RoundRect(652, 320, 100, 220, 50), RoundRect(552, 450, 180, 90, 45)});
  art.Line({{470, 420}, {470, 740}});
  art.Line({{554, 420}, {554, 740}});
  Eye(art, {474, 330}, 28);
  Eye(art, {550, 330}, 28);
  Smile(art, {512, 385}, 60, 18);
  RoundFlower(art, {512, 215}, 70, 5);
  Pot(art, 512, 740, 380, 240);
  art.Loop(Star({512, 885}, 50, 22, 5, kUp, 4));
}

void WateringCan(LineArt& art) {
  // The can pours from the upper left onto flowers at the lower right.
  // A handle at the back, a long spout with its rose, and a body wider at the bottom, so it
  // reads as a can and not as a bag or a lock.
  art.Shape(Band(Arc({180, 500}, 105, kPi * 0.5, kPi * 1.5), 36, 36));
  // The spout's lower corners, at x 490 and 505, lie slightly inside the body's right edge, so the
  // body drawn afterwards hides the joint.
  art.Shape({{490, 545}, {700, 335}, {730, 368}, {505, 605}});
  art.Shape(Ellipse({722, 348}, 38, 64, -0.8));
  art.Shape(Rounded({{180, 410}, {480, 410}, {520, 630}, {150, 630}}, 30));
  art.Shape(RoundRect(215, 380, 230, 50, 22));
  art.Loop(Heart({335, 520}, 58));
  const Vec2 drops[5] = {{800, 400}, {760, 470}, {840, 470}, {800, 545}, {870, 550}};
  for (const Vec2& d : drops) art.Shape(Teardrop({d.x, d.y + 20}, kUp, 55, 34));
  const double ground = 900;
  // The flower calls below repeat these three x values; change them together.
  const double xs[3] = {630, 760, 890};
  for (int i = 0; i < 3; ++i) Stem(art, {xs[i], 720}, {xs[i], ground}, 18, 6);
  Leaf(art, {766, 840}, -0.6, 90, 40);
  Daisy(art, {630, 700}, 80, 9);
  RoundFlower(art, {760, 700}, 70, 5);
  Daisy(art, {890, 700}, 80, 7);
  art.Line({{100, ground}, {980, ground}});
  Grass(art, 140, 560, 880, 40, 4);
}

// One big tulip with two long leaves.
void BigTulip(LineArt& art) {
  art.Line({{60, 930}, {964, 930}});
  Cloud(art, {850, 140}, 240, 120);
  Stem(art, {820, 700}, {820, 930}, 28, -10);
  Leaf(art, {828, 930}, kUp + 0.5, 200, 80);
  Tulip(art, {820, 620}, 220);
  Stem(art, {470, 520}, {470, 930}, 40, 20);
  // The two leaves start on either side of the stem and lean 0.55 radians away from upright, in
  // opposite directions.
  Leaf(art, {458, 930}, kUp - 0.55, 380, 150);
  Leaf(art, {482, 930}, kUp + 0.55, 320, 136);
  Tulip(art, {470, 370}, 420);
}

// A daisy as big as the page, with a smile.
void BigDaisy(LineArt& art) {
  Stem(art, {512, 700}, {512, 1000}, 44, -20);
  Leaf(art, {530, 880}, -0.5, 220, 110);
  Daisy(art, {512, 430}, 420, 8);
  Face(art, {512, 430}, 130);
}

// A single mushroom with big spots on grass.
void BigMushroom(LineArt& art) {
  const double ground = 880;
  art.Line({{60, ground}, {964, ground}});
  // The added 20 carries the rounded foot below the ground line, to y 900. The small mushroom's
  // stem does the same.
  art.Shape(RoundRect(400, 420, 224, ground - 420 + 20, 70));
  Path cap({512, 170});
  cap.CubicTo({760, 170}, {880, 380}, {870, 560});
  cap.CubicTo({700, 500}, {600, 490}, {512, 490});
  art.Shape(cap.Mirrored(512));
  art.Shape(Circle({512, 300}, 70));
  art.Shape(Circle({330, 420}, 55));
  art.Shape(Circle({694, 420}, 55));
  art.Blot(Circle({470, 640}, 16));
  art.Blot(Circle({554, 640}, 16));
  Smile(art, {512, 700}, 80, 22);
  art.Shape(RoundRect(800, 730, 80, ground - 730 + 20, 30));
  Path small({840, 610});
  small.CubicTo({920, 610}, {960, 680}, {955, 750});
  small.CubicTo({900, 735}, {870, 730}, {840, 730});
  art.Shape(small.Mirrored(840));
  art.Shape(Circle({840, 665}, 30));
  Cloud(art, {170, 150}, 260, 120);
}

// A round tree with three big apples.
void RoundTree(LineArt& art) {
  const double ground = 900;
  art.Line({{60, ground}, {964, ground}});
  Path trunk({512, 560});
  trunk.LineTo({580, 560});
  trunk.CubicTo({575, 700}, {590, 820}, {650, ground});
  trunk.LineTo({512, ground});
  art.Shape(trunk.Mirrored(512));
  // The crown is one merged outline drawn over the trunk's top; the apples come last so that they
  // lie on it.
  art.Union({Circle({512, 360}, 260), Circle({310, 480}, 150), Circle({714, 480}, 150)});
  Cloud(art, {160, 130}, 240, 110);
  Cloud(art, {870, 120}, 220, 100);
  for (const Vec2 a : {Vec2{400, 330}, Vec2{640, 300}, Vec2{520, 520}, Vec2{290, 520}, Vec2{740, 500}}) {
    art.Shape(Circle(a, 62));
    art.Line({{a.x, a.y - 62}, {a.x + 10, a.y - 92}});
  }
}

// One flower in a pot, its petals round.
void PotFlower(LineArt& art) {
  Stem(art, {512, 480}, {512, 700}, 36, 0);
  Leaf(art, {526, 650}, -0.35, 190, 96);
  Leaf(art, {498, 660}, kPi + 0.35, 190, 96);
  Pot(art, 512, 690, 420, 300);
  RoundFlower(art, {512, 330}, 260, 6);
  Face(art, {512, 330}, 88);
}

// A basket of three roses.
void FlowerBasket(LineArt& art) {
  Stem(art, {300, 420}, {430, 640}, 28, -20);
  Stem(art, {724, 420}, {594, 640}, 28, 20);
  Stem(art, {512, 300}, {512, 640}, 28, 0);
  Rose(art, {300, 420}, 110);
  Rose(art, {724, 420}, 110);
  Rose(art, {512, 270}, 120);
  const Poly basket = Rounded({{170, 600}, {854, 600}, {760, 910}, {264, 910}}, 30);
  art.Shape(basket);
  // The weave lines are trimmed to the basket's outline, so this one can run from 100 to 924
  // although the basket is narrower at that height.
  art.LineWithin({{100, 750}, {924, 750}}, basket);
  for (double x : {400.0, 624.0}) art.LineWithin({{x, 600}, {x, 910}}, basket);
}

// Strawberries growing in a pot: three leaves, a flower and two berries on long stems.
void Strawberries(LineArt& art) {
  const Vec2 root{512, 760};
  Stem(art, {512, 300}, root, 22, 0);
  // The side stems start at y 500, exactly where the berries' tops lie, at b.y - 80. Their bends,
  // 90 and -90, mirror each other.
  Stem(art, {180, 500}, root, 22, 90);
  Stem(art, {844, 500}, root, 22, -90);
  // Pointed leaves that fan out apart, so the plant does not close up into a round head.
  for (int k = 0; k < 4; ++k) {
    // Centring k on 1.5 spreads the leaves evenly about the middle: the first leans 0.75 radians
    // left from a base at x 398, the last 0.75 right from x 626. The bases at y 712 are just below
    // the pot's top at 700, so the pot must be drawn last.
    const double a = kUp + (k - 1.5) * 0.5;
    Leaf(art, {512 + (k - 1.5) * 76, 712}, a, 240, 96);
  }
  RoundFlower(art, {512, 220}, 130, 5);
  for (const Vec2 b : {Vec2{180, 580}, Vec2{844, 580}}) {
    Path berry({b.x, b.y - 80});
    berry.CubicTo({b.x + 120, b.y - 100}, {b.x + 110, b.y + 60}, {b.x, b.y + 130});
    art.Shape(berry.Mirrored(b.x));
    art.Shape(Star({b.x, b.y - 80}, 70, 30, 5, kUp, 8));
    for (const Vec2 d : {Vec2{-40, 0}, Vec2{40, 0}, Vec2{0, 40}, Vec2{-25, 85}, Vec2{25, 85}})
      art.Blot(Ellipse(b + d, 6, 10));
  }
  Pot(art, 512, 700, 360, 280);
}

// Three tulips in a tall vase.
void TulipVase(LineArt& art) {
  const Vec2 heads[3] = {{320, 300}, {512, 220}, {704, 300}};
  for (const Vec2& h : heads) Stem(art, h, {512 + (h.x - 512) * 0.15, 600}, 24, (h.x - 512) * 0.12);
  Leaf(art, {480, 560}, kPi + 0.8, 180, 80);
  Leaf(art, {544, 560}, -0.8, 180, 80);
  for (const Vec2& h : heads) Tulip(art, {h.x, h.y - 30}, 190);
  Path vase({512, 560});
  vase.LineTo({620, 560});
  vase.CubicTo({600, 640}, {740, 740}, {720, 860});
  vase.CubicTo({710, 940}, {640, 970}, {620, 980});
  vase.LineTo({512, 980});
  // The outline is kept because it serves twice, as the vase itself and as the limit for the wave,
  // whose ends run past the vase's sides.
  const Poly outline = vase.Mirrored(512);
  art.Shape(outline);
  art.LineWithin(WaveLine(300, 724, 760, 16, 110), outline);
}

// One big leaf with its veins, and a raindrop on it.
void BigLeaf(LineArt& art) {
  art.Shape(Band({{512, 960}, {512, 820}}, 30, 30));
  const Poly leaf = Petal({512, 850}, kUp, 760, 460);
  art.Shape(leaf);
  art.LineWithin({{512, 850}, {512, 160}}, leaf);
  // The side veins start at y 720, 550 and 380 on the left and 40 units higher on the right, so
  // the pairs are staggered. Both sides rise by 150, and the leaf's outline trims them where they
  // would run over.
  for (int k = 0; k < 3; ++k) {
    const double y = 720 - k * 170;
    art.LineWithin({{512, y}, {300, y - 150}}, leaf);
    art.LineWithin({{512, y - 40}, {724, y - 190}}, leaf);
  }
  art.Shape(Teardrop({800, 330}, kUp, 120, 76));
  SmallStar(art, {180, 200}, 56);
}

}  // namespace

// Returns the one shared table of pictures by reference. It is built on the first call and lasts
// until the program's static objects are destroyed, so callers need not copy it.
const std::vector<PictureInfo>& FlowerPictures() {
  // Entries are grouped from Easy through Medium to Detailed. The drawing functions have internal
  // linkage, so a new one can be reached from other source files only once it has an entry here.
  static const std::vector<PictureInfo> kPictures = {
      {"tulip", Difficulty::Easy, BigTulip},
      {"big daisy", Difficulty::Easy, BigDaisy},
      {"mushroom", Difficulty::Easy, BigMushroom},
      {"round tree", Difficulty::Easy, RoundTree},
      {"flower in a pot", Difficulty::Easy, PotFlower},
      {"daisy in a pot", Difficulty::Easy, DaisyInPot},
      {"big leaf", Difficulty::Easy, BigLeaf},
      {"pot of flowers", Difficulty::Medium, PotOfThree},
      {"flower basket", Difficulty::Medium, FlowerBasket},
      {"strawberries", Difficulty::Medium, Strawberries},
      {"tulips in a vase", Difficulty::Medium, TulipVase},
      {"wreath", Difficulty::Medium, Wreath},
      {"cactus", Difficulty::Medium, HappyCactus},
      {"scarecrow", Difficulty::Detailed, Scarecrow},
      {"sunflower", Difficulty::Detailed, Sunflower},
      {"garden fence", Difficulty::Detailed, GardenFence},
      {"bouquet", Difficulty::Detailed, Bouquet},
      {"mushrooms", Difficulty::Detailed, Mushrooms},
      {"butterfly", Difficulty::Detailed, ButterflyFlower},
      {"apple tree", Difficulty::Detailed, AppleTree},
      {"watering can", Difficulty::Detailed, WateringCan},
  };
  return kPictures;
}

}  // namespace contentgen
