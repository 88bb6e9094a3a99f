/*
 * Draws scenes of stars, snow, winter and the night sky as line art and lists them with a title
 * and a difficulty. Each scene is one function that puts hand-placed parts on the LineArt it is
 * given, from back to front. A shape hides what lies inside it, so later parts cover the loose
 * ends of earlier ones. Lines that must stop at an edge are drawn too long and cut to a stored
 * outline with LineWithin. Small helpers build the crescents, flakes and twinkles, and the scenes
 * share no drawing state of their own.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// y grows downwards, so an arc from 0 to kPi is the lower half of a circle and one from kPi to 2 *
// kPi the upper half.
constexpr Vec2 kC{512, 512};

enum class Tip { Round, Diamond, Heart, Point };

// Filled by position where it is used, so the order of the fields matters. Entry b of branchAt
// belongs to entry b of branchLength. Snowflake loops over the size of branchAt alone, so
// branchLength must be at least as long; both may be empty for plain arms.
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
    // Starts at half the hub's radius, inside the hexagon drawn at the end, so the root stays
    // hidden. With a hub of 48 it begins 24 from the centre, while the hexagon's sides are about
    // 41.6 away.
    parts.push_back(Band({Polar(c, f.hub * 0.5, a), Polar(c, f.reach, a)}, f.armWidth, f.armWidth));
    for (std::size_t b = 0; b < f.branchAt.size(); ++b) {
      const Vec2 root = Polar(c, f.reach * f.branchAt[b], a);
      for (int side = -1; side <= 1; side += 2)
        parts.push_back(Band({root, Polar(root, f.branchLength[b], a + side * kPi / 3)}, f.branchWidth, f.branchWidth));
    }
    // Arm and branches are merged first so that no outlines cross at their joints. The tip follows
    // as a separate shape and covers the arm's end.
    art.Union(parts);
    art.Shape(TipShape(f.tip, Polar(c, f.reach, a), a, f.tipSize));
  }
  art.Shape(RegularPolygon(c, f.hub, 6, kUp + rotation));
  // Only a large hub gets a star. The extra kPi / 6, or 30 degrees, turns its points into the gaps
  // between the arms.
  if (f.hub >= 80) art.Loop(Star(c, f.hub * 0.62, f.hub * 0.32, 6, kUp + rotation + kPi / 6, 3));
}

// A little six-line flake for the background.
void Twinkle(LineArt& art, Vec2 c, double r) {
  // Three full diameters 60 degrees apart already give six rays; going through six angles would
  // draw each line twice.
  for (int i = 0; i < 3; ++i) {
    const double a = kPi * i / 3;
    art.Line({Polar(c, r, a), Polar(c, r, a + kPi)});
  }
}

Poly Crescent(Vec2 c1, double r1, Vec2 c2, double r2) {
  // The part of disc 1 outside disc 2: an arc of each circle between their crossings.
  const double d = Length(c2 - c1);
  // a is the distance from c1 to the chord through both crossings and h is half that chord. For
  // the sleepy moon, a = (108900 - 84100 + 48200) / 439.1, about 166, and h is about 285.
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(r1 * r1 - a * a);
  const Vec2 u = (c2 - c1) * (1 / d);
  const Vec2 m = c1 + u * a;
  const Vec2 p{m.x - u.y * h, m.y + u.x * h}, q{m.x + u.y * h, m.y - u.x * h};
  auto angle = [](Vec2 c, Vec2 v) { return std::atan2(v.y - c.y, v.x - c.x); };
  double p1 = angle(c1, p), q1 = angle(c1, q);
  // atan2 jumps at half a turn, so q1 is lifted by a full turn when it falls below p1. For the
  // sleepy moon the sweep then grows from about 0.52 to 4.72 instead of running back to -1.57.
  if (q1 < p1) q1 += 2 * kPi;
  Poly outer = Arc(c1, r1, p1, q1);
  // The middle of the sweep tells which of the two possible arcs this is. A middle inside disc 2
  // would belong to the bitten-off part, and the arc would have to go the other way round.
  const Vec2 mid = Polar(c1, r1, (p1 + q1) / 2);
  if (Length(mid - c2) < r2) outer = Arc(c1, r1, p1, q1 - 2 * kPi);
  double q2 = angle(c2, q), p2 = angle(c2, p);
  // Runs from q back to p, so it carries on where the outer arc ended and closes the outline.
  Poly inner = Arc(c2, r2, q2, p2);
  const Vec2 mid2 = Polar(c2, r2, (q2 + p2) / 2);
  // The inner edge must lie inside disc 1. For the sleepy moon, going from -2.28 to 1.23 would
  // pass the far side of disc 2, about 510 from c1 and beyond its radius of 330, so the arc goes
  // down to about -5.05 instead.
  if (Length(mid2 - c1) > r1) inner = Arc(c2, r2, q2, q2 > p2 ? p2 + 2 * kPi : p2 - 2 * kPi);
  Poly out = outer;
  // The inner arc's first and last points are the crossings, which the outer arc already holds;
  // skipping them avoids doubled points.
  out.insert(out.end(), inner.begin() + 1, inner.end() - 1);
  return out;
}

void ShootingStar(LineArt& art) {
  const Vec2 star{660, 360};
  const double widths[3] = {80, 64, 50};
  for (int k = 0; k < 3; ++k) {
    Path trail({star.x - 60 + k * 40, star.y + 60 + k * 30});
    // Factors such as 40.0 turn the sums into doubles. A variable int inside these braces would be
    // a narrowing conversion, which does not compile.
    trail.QuadTo({380 + k * 40.0, 520 + k * 70.0}, {120 + k * 60.0, 600 + k * 150.0});
    // Each trail narrows to 55% of its width, the first from 80 to 44. All three begin under the
    // star, which comes next and hides their heads.
    art.Shape(Band(trail.Points(), widths[k], widths[k] * 0.55));
  }
  art.Shape(Star(star, 250, 115, 5, kUp + 0.25, 26));
  Eye(art, {star.x - 40, star.y - 10}, 28);
  Eye(art, {star.x + 50, star.y + 10}, 28);
  Smile(art, {star.x, star.y + 70}, 80, 26);
  SmallStar(art, {220, 180}, 55);
  Sparkle(art, {860, 760}, 70);
  Sparkle(art, {560, 870}, 65);
  Sparkle(art, {890, 130}, 65);
}

void MagicWand(LineArt& art) {
  const Vec2 from{280, 930}, to{580, 470};
  art.Shape(Band({from, to}, 56, 56));
  for (int k = 1; k <= 5; ++k) {
    // Dividing by 6.5 ends the stripes at about 77% of the handle, short of the end that the star
    // covers.
    const Vec2 p = Lerp(from, to, k / 6.5);
    const Vec2 d = (to - from) * (1 / Length(to - from));
    const Vec2 n{-d.y, d.x};
    // 30 to either side just passes the handle's half width of 28, and the shift of 14 along d
    // slants the stripe.
    art.Line({p + n * 30 - d * 14, p - n * 30 + d * 14});
  }
  art.Shape(Star({620, 380}, 230, 105, 5, kUp + 0.2, 22));
  art.Loop(Star({620, 385}, 120, 56, 5, kUp + 0.2, 10));
  SmallStar(art, {200, 260}, 60, kUp - 0.2);
  SmallStar(art, {880, 640}, 55, kUp + 0.2);
  Sparkle(art, {310, 520}, 70);
  Sparkle(art, {870, 140}, 70);
  Sparkle(art, {770, 870}, 70);
  art.Loop(Circle({470, 170}, 30));
  art.Loop(Circle({700, 730}, 30));
}

void Snowman(LineArt& art) {
  art.Line(WaveLine(40, 984, 930, 12, 240));
  art.Shape(Circle({512, 760}, 190));
  // Both arms start inside the middle ball, about 135 from its centre against a radius of 145.
  // They must be drawn before that ball so that it covers their inner ends.
  art.Line({{380, 470}, {200, 360}});
  art.Line({{250, 390}, {220, 330}});
  art.Line({{644, 470}, {824, 360}});
  art.Line({{774, 390}, {804, 330}});
  art.Shape(Circle({512, 500}, 145));
  art.Shape(Circle({512, 290}, 110));
  art.Shape(RoundRect(400, 185, 224, 30, 10));
  art.Shape(RoundRect(430, 70, 164, 125, 12));
  art.Loop(Rect(430, 130, 164, 40));
  art.Blot(Circle({475, 270}, 13));
  art.Blot(Circle({549, 270}, 13));
  art.Shape({{512, 292}, {625, 322}, {512, 342}});
  // Each step away from the middle lifts a dot by 6, from 350 to 344 and 338, which bends the row
  // into a smile.
  for (int i = -2; i <= 2; ++i) art.Blot(Circle({512 + i * 26.0, 360 - 10 + std::abs(i) * -6.0}, 7));
  // The scarf's end first, so the wrap hides its top and it hangs from the knot; it widens to
  // its tip and lies clear of the buttons.
  art.Shape(Band({{585, 415}, {625, 535}}, 40, 52));
  art.Shape(Band({{398, 396}, {512, 426}, {626, 396}}, 52, 52));
  for (int k = 0; k < 3; ++k) art.Shape(Circle({512, 485 + k * 75.0}, 28));
  Twinkle(art, {130, 140}, 40);
  Twinkle(art, {880, 170}, 46);
  Twinkle(art, {150, 640}, 36);
  Twinkle(art, {880, 620}, 36);
}

void NestedStars(LineArt& art) {
  const Poly outer = Star(kC, 480, 230, 5, kUp, 30);
  art.Shape(outer);
  // Ten rays 36 degrees apart go to the points and the notches in turn. Their length of 600
  // exceeds the star's 480, so the outline decides where they end.
  for (int i = 0; i < 10; ++i) art.LineWithin({kC, Polar(kC, 600, kUp + kPi * i / 5)}, outer);
  const Poly inner = Star(kC, 320, 155, 5, kUp, 20);
  // Hides the inner part of the ten rays and makes room for five that go to the points only. The
  // circle then covers the spot where those meet.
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
      // The string's control point lies midway in x, so x grows evenly with t while y sags by 180
      // * 2t(1 - t). At t = 0.5 in the upper row this gives 512 and 170 + 90 = 260, exactly on the
      // string. A change to the curve above has to be repeated here.
      const double x = 60 + 904 * t;
      const double y = sags[row] + 180 * 2 * t * (1 - t);
      const double r = (i + row) % 2 == 0 ? 82 : 66;
      art.Line({{x, y}, {x, y + 40}});
      // The centre lies r below the thread's end, so the top point of the star touches it.
      art.Shape(Star({x, y + 40 + r}, r, r * 0.48, 5, kUp, 8));
    }
  }
  // Plain flakes: side branches at this size would fill up with ink.
  Snowflake(art, {280, 860}, {120, 34, {}, {}, 30, Tip::Round, 26, 48});
  Snowflake(art, {744, 860}, {120, 34, {}, {}, 30, Tip::Diamond, 30, 48}, kPi / 6);
}

// One big star with a face, and two little ones.
void BigStar(LineArt& art) {
  // A five-pointed star reaches its full radius upwards but only about 81% of it downwards.
  // Centred at 560, it spans roughly 110 to 924, which is why the centre sits below 512.
  art.Shape(Star({512, 560}, 450, 215, 5, kUp, 50));
  art.Loop(Star({512, 560}, 330, 158, 5, kUp, 36));
  art.Blot(Circle({452, 515}, 26));
  art.Blot(Circle({572, 515}, 26));
  Smile(art, {512, 590}, 100, 32);
  Cheeks(art, {418, 606}, {606, 606}, 36);
  SmallStar(art, {140, 150}, 95, kUp - 0.3);
  SmallStar(art, {890, 150}, 85, kUp + 0.3);
  SmallStar(art, {130, 880}, 85, kUp + 0.2);
  SmallStar(art, {900, 890}, 90, kUp - 0.2);
}

// A crescent moon fast asleep on a cloud.
void SleepyMoon(LineArt& art) {
  art.Shape(Crescent({470, 440}, 330, {660, 330}, 290));
  art.Line(Arc({270, 470}, 40, 0.2, kPi - 0.2));
  Smile(art, {300, 610}, 80, 22);
  Cloud(art, {512, 820}, 700, 260, 9);
  SmallStar(art, {830, 190}, 100);
  SmallStar(art, {890, 470}, 80, kUp + 0.3);
  SmallStar(art, {110, 140}, 70, kUp + 0.2);
  SmallStar(art, {95, 720}, 65);
  SmallStar(art, {930, 710}, 65, kUp - 0.2);
  SmallStar(art, {330, 70}, 50, kUp + 0.1);
}

// A planet with a ring, a small moon and stars. The ring passes behind the planet at the top
// and in front of it at the bottom.
void Planet(LineArt& art) {
  const Vec2 c{512, 520};
  const double tilt = -0.25;
  // The ring is drawn whole, then the planet hides all of its middle; the front half is put back
  // further down.
  art.Loop(Ellipse(c, 405, 135, tilt));
  art.Loop(Ellipse(c, 350, 85, tilt));
  const Poly planet = Circle(c, 250);
  art.Shape(planet);
  art.LineWithin(WaveLine(200, 824, 450, 22, 260), planet);
  art.LineWithin(WaveLine(200, 824, 600, 22, 260), planet);
  const Poly outerFront = EllipseArc(c, 405, 135, 0, kPi, tilt), innerFront = EllipseArc(c, 350, 85, 0, kPi, tilt);
  Poly front = outerFront;
  // The inner arc is appended backwards, so the outline follows the outer edge and returns along
  // the inner one. In the same direction it would cross itself.
  front.insert(front.end(), innerFront.rbegin(), innerFront.rend());
  // Clears the planet's stripes and surface from the front of the ring, so it has to come after
  // them and before the two edges are redrawn. Those are open lines, which leaves no stroke across
  // the ring's ends.
  art.Erase(front);
  art.Line(outerFront);
  art.Line(innerFront);
  art.Shape(Circle({840, 170}, 70));
  art.Loop(Circle({815, 150}, 30));
  SmallStar(art, {160, 160}, 80);
  SmallStar(art, {170, 860}, 70, kUp + 0.3);
  SmallStar(art, {860, 860}, 75, kUp - 0.2);
  SmallStar(art, {500, 110}, 60, kUp + 0.2);
  SmallStar(art, {520, 920}, 60, kUp - 0.1);
  SmallStar(art, {120, 520}, 55);
  SmallStar(art, {920, 560}, 55, kUp + 0.3);
  Sparkle(art, {330, 160}, 55);
  Sparkle(art, {700, 900}, 55);
  Sparkle(art, {320, 880}, 55);
}

// A Christmas tree with a star on top, baubles and presents.
void ChristmasTree(LineArt& art) {
  const double ground = 900;
  art.Line({{40, ground}, {984, ground}});
  // Starts at 770, above the lowest tier's edge at 800, so that tier hides the trunk's top.
  art.Shape(Rect(467, 770, 90, ground - 770));
  // The tiers from the bottom up, each in front of the one below it.
  const double tops[3] = {180, 320, 470}, bottoms[3] = {420, 600, 800}, halves[3] = {180, 240, 300};
  Poly tiers[3];
  for (int k = 2; k >= 0; --k) {
    tiers[k] = Rounded({{512, tops[k]}, {512 + halves[k], bottoms[k]}, {512 - halves[k], bottoms[k]}}, 20);
    art.Shape(tiers[k]);
  }
  // Garlands across the two lower tiers, each ending on its tier's sides.
  Path lower({250, 640});
  lower.QuadTo({512, 760}, {774, 640});
  // The cut uses the tier's full outline, including the part behind the tier above. The curve must
  // therefore stay in the visible part: it dips from 640 to 700, below the next tier's edge at
  // 600.
  art.LineWithin(lower.Points(), tiers[2]);
  Path middle({310, 520});
  middle.QuadTo({512, 610}, {714, 520});
  art.LineWithin(middle.Points(), tiers[1]);
  for (const Vec2 b : {Vec2{440, 370}, Vec2{590, 370}, Vec2{430, 472}, Vec2{598, 472}, Vec2{400, 752}, Vec2{512, 748},
                       Vec2{624, 752}})
    art.Shape(Circle(b, 27));
  art.Shape(Star({512, 150}, 88, 40, 5, kUp, 8));
  // The four numbers are edges, not sizes. The first present is 130 wide and ends at 186, clear of
  // the lowest tier, which begins at 212.
  for (const Box& g : {Box{56, 770, 186, ground}, Box{838, 750, 968, ground}}) {
    const Poly box = Rect(g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0);
    art.Shape(box);
    const double mid = (g.x0 + g.x1) / 2;
    art.LineWithin({{mid, g.y0}, {mid, g.y1}}, box);
    art.LineWithin({{g.x0, (g.y0 + g.y1) / 2}, {g.x1, (g.y0 + g.y1) / 2}}, box);
    art.Shape(Ellipse({mid - 30, g.y0 - 18}, 32, 18, 0.3));
    art.Shape(Ellipse({mid + 30, g.y0 - 18}, 32, 18, -0.3));
  }
  Twinkle(art, {150, 200}, 50);
  Twinkle(art, {880, 260}, 50);
}

// Night over the hills: the moon, stars and two sleeping houses.
void NightSky(LineArt& art) {
  art.Shape(Crescent({260, 230}, 130, {330, 180}, 115));
  for (const Vec2 st : {Vec2{560, 150}, Vec2{780, 240}, Vec2{880, 120}, Vec2{450, 330}, Vec2{680, 400}})
    SmallStar(art, st, 48, kUp + (st.x - 600) / 1000);
  Sparkle(art, {140, 450}, 50);
  Sparkle(art, {900, 470}, 45);
  art.Line(WaveLine(0, 1024, 790, 60, 1300));
  art.Line(WaveLine(0, 1024, 930, 40, 900));
  for (const Vec2 h : {Vec2{330, 640}, Vec2{700, 700}}) {
    // The walls follow both hill lines and hide them where they overlap. The roof then reaches 10
    // below the top of the walls and covers that edge.
    art.Shape(Rect(h.x - 90, h.y, 180, 150));
    art.Shape(Rounded({{h.x - 120, h.y + 10}, {h.x, h.y - 110}, {h.x + 120, h.y + 10}}, 10));
    Window(art, h.x - 60, h.y + 40, 50, 50);
    art.Shape(RoundRect(h.x + 15, h.y + 60, 46, 90, 12));
  }
}

// A woolly hat with a pompom, a ribbed brim and a star knitted on it.
void WoollyHat(LineArt& art) {
  // Only the right half is traced, from the centre line at x = 512 and back to it, and Mirrored
  // supplies the left. Either end off that line would spoil the seam.
  Path dome({512, 240});
  dome.CubicTo({700, 240}, {800, 420}, {800, 640});
  dome.LineTo({512, 640});
  const Poly hat = dome.Mirrored(512);
  art.Shape(hat);
  art.LineWithin(WaveLine(180, 844, 420, 16, 110), hat);
  art.Loop(Star({512, 535}, 80, 38, 5, kUp, 8));
  const Poly brim = RoundRect(190, 620, 644, 150, 40);
  art.Shape(brim);
  // 644 / 5 = 128.8, so four lines split the brim into five equal ribs.
  for (int k = 1; k <= 4; ++k) art.LineWithin({{190 + k * 128.8, 620}, {190 + k * 128.8, 770}}, brim);
  art.Shape(Scallops({512, 200}, 90, 10, 9));
  Twinkle(art, {150, 200}, 40);
  Twinkle(art, {870, 260}, 40);
  Twinkle(art, {160, 900}, 34);
  Twinkle(art, {860, 880}, 34);
}

// A telescope on its three legs, pointed at the moon and the stars.
void Telescope(LineArt& art) {
  const double ground = 920;
  art.Line({{40, ground}, {984, ground}});
  const Vec2 foot{430, 640};
  for (const Vec2 end : {Vec2{260, ground}, Vec2{600, ground}, Vec2{430, ground}})
    art.Shape(Band({foot, end}, 26, 30));
  const Vec2 pivot{430, 560};
  const double tilt = -0.55;
  // The parts along the tube are laid out level and turned about one pivot by one tilt, which
  // keeps them aligned. The negative angle raises the right end.
  const Poly tube = Rotate(RoundRect(pivot.x - 260, pivot.y - 60, 520, 120, 24), pivot, tilt);
  // Goes before the tube, whose left end covers the last 20 units of this piece. The rim on the
  // right goes after it and covers the tube's other end.
  art.Shape(Rotate(RoundRect(pivot.x - 340, pivot.y - 34, 100, 68, 16), pivot, tilt));
  art.Shape(tube);
  for (const double dx : {-130.0, 130.0})
    art.LineWithin(Rotate({{pivot.x + dx, pivot.y - 100}, {pivot.x + dx, pivot.y + 100}}, pivot, tilt), tube);
  art.Shape(Rotate(RoundRect(pivot.x + 250, pivot.y - 80, 60, 160, 20), pivot, tilt));
  art.Shape(Circle(pivot, 40));
  art.Shape(Crescent({830, 190}, 120, {890, 150}, 100));
  SmallStar(art, {600, 150}, 56);
  SmallStar(art, {170, 220}, 66, kUp + 0.3);
  SmallStar(art, {860, 520}, 56, kUp - 0.2);
  SmallStar(art, {800, 780}, 56, kUp + 0.2);
}

// A flying saucer with a little alien under its dome, its beam lighting up a star below.
void FlyingSaucer(LineArt& art) {
  Path dome({300, 440});
  dome.CubicTo({300, 200}, {724, 200}, {724, 440});
  art.Shape(dome.Points());
  art.Shape(Circle({512, 360}, 70));
  art.Blot(Circle({488, 350}, 12));
  art.Blot(Circle({536, 350}, 12));
  Smile(art, {512, 385}, 50, 14);
  for (int side = -1; side <= 1; side += 2) {
    art.Line({{512 + side * 30.0, 292}, {512 + side * 60.0, 240}});
    art.Shape(Circle({512 + side * 62.0, 236}, 26));
  }
  // Covers the dome's flat lower edge at 440, so the dome seems to rise out of the saucer.
  art.Shape(Ellipse({512, 470}, 400, 95));
  for (int k = -2; k <= 2; ++k) art.Shape(Circle({512 + k * 150.0, 480}, 32));
  // The top edge at 560 lies just above the saucer's lowest point at 565, so no gap shows between
  // them.
  art.Shape({{420, 560}, {604, 560}, {760, 900}, {264, 900}});
  art.Shape(Star({512, 760}, 110, 50, 5, kUp, 10));
  SmallStar(art, {140, 160}, 56);
  SmallStar(art, {880, 200}, 46, kUp + 0.3);
  Sparkle(art, {150, 760}, 60);
  Sparkle(art, {880, 800}, 60);
}

// A Christmas stocking hung on its loop: a furry cuff, stripes with stars, a heel and a toe,
// and holly at its top.
void Stocking(LineArt& art) {
  Path sock({330, 260});
  sock.LineTo({690, 260});
  sock.LineTo({690, 640});
  sock.CubicTo({760, 700}, {860, 760}, {850, 850});
  sock.CubicTo({840, 950}, {640, 960}, {520, 900});
  sock.LineTo({380, 820});
  sock.CubicTo({300, 770}, {330, 700}, {330, 640});
  sock.LineTo({330, 260});
  const Poly outline = sock.Points();
  art.Shape(outline);
  // The waves run from 300 to 720 while the leg spans 330 to 690, so the cut ends them on its
  // sides.
  for (const double y : {370.0, 480.0, 590.0}) art.LineWithin(WaveLine(300, 720, y, 14, 120), outline);
  for (const double x : {420.0, 600.0}) art.Loop(Star({x, 425}, 38, 17, 5, kUp, 4));
  art.Loop(Star({510, 535}, 38, 17, 5, kUp, 4));
  art.Loop(Heart({510, 320}, 44));
  Path heel({330, 660});
  heel.CubicTo({420, 660}, {460, 760}, {430, 850});
  art.LineWithin(heel.Points(), outline);
  Path toe({700, 935});
  toe.CubicTo({680, 860}, {740, 760}, {800, 730});
  art.LineWithin(toe.Points(), outline);
  art.Shape(Band({{650, 160}, {720, 90}, {790, 160}}, 20, 20));
  // Reaches from 140 to 270 and so hides both the sock's top at 260 and the loop's ends at 160.
  art.Shape(RoundRect(290, 140, 440, 130, 60));
  for (const double x : {380.0, 510.0, 640.0}) art.Loop(Circle({x, 205}, 30));
  Leaf(art, {230, 200}, kPi + 0.3, 160, 70);
  Leaf(art, {230, 200}, kPi - 0.5, 150, 66);
  for (const Vec2 b : {Vec2{230, 200}, Vec2{210, 255}}) art.Shape(Circle(b, 24));
  Sparkle(art, {870, 420}, 60);
  SmallStar(art, {150, 560}, 56);
}

// An astronaut floating among the stars, waving, with a planet behind.
void Astronaut(LineArt& art) {
  art.Shape(Circle({830, 780}, 130));
  // Slightly more than the lower half of the ellipse, drawn after the planet so that the ring
  // passes in front.
  art.Shape(Band(EllipseArc({830, 780}, 200, 50, -0.1, kPi + 0.1, -0.3), 22, 22));
  art.Shape(RoundRect(330, 330, 360, 260, 60));
  for (int side = -1; side <= 1; side += 2) {
    // The left arm drops to 520 and the right one rises to 280 for the wave. Limbs come before the
    // body, which covers the tops of the legs.
    art.Shape(Band({{512 + side * 170.0, 400}, {512 + side * 280.0, side < 0 ? 520.0 : 280.0}}, 70, 64));
    art.Shape(Circle({512 + side * 290.0, side < 0 ? 540.0 : 260.0}, 48));
    art.Shape(Band({{512 + side * 90.0, 560}, {512 + side * 120.0, 760}}, 80, 76));
    art.Shape(RoundRect(512 + side * 120.0 - 70, 740, 140, 80, 30));
  }
  const Poly body = RoundRect(360, 360, 304, 280, 70);
  art.Shape(body);
  art.LineWithin({{340, 560}, {690, 560}}, body);
  art.Shape(RoundRect(430, 420, 164, 100, 20));
  art.Shape(Circle({475, 470}, 22));
  art.Shape(Circle({549, 470}, 22));
  art.Shape(Circle({512, 230}, 150));
  art.Shape(Ellipse({512, 235}, 105, 85));
  art.Line(Arc({470, 200}, 40, kPi * 1.1, kPi * 1.45));
  SmallStar(art, {150, 150}, 60);
  SmallStar(art, {880, 140}, 50, kUp + 0.3);
  SmallStar(art, {160, 830}, 50, kUp - 0.3);
  Sparkle(art, {150, 450}, 60);
  Sparkle(art, {880, 470}, 50);
}

// A pair of mittens on a string, with hearts on their backs.
void Mittens(LineArt& art) {
  // The string runs from the middle of one cuff's lower edge to the other's.
  Path string({297, 713});
  string.QuadTo({512, 960}, {727, 713});
  art.Line(string.Points());
  for (int side = -1; side <= 1; side += 2) {
    // The placement stays in force for the calls after it, so both mittens share one set of
    // coordinates. The last argument mirrors the right one and moves its thumb to the other side.
    art.Place({512 + side * 215.0, 470}, 0.72, side > 0);
    art.Union({Ellipse({512, 470}, 180, 250, 0), Ellipse({330, 520}, 70, 125, -0.5)});
    const Poly cuff = RoundRect(320, 690, 384, 160, 30);
    art.Shape(cuff);
    art.LineWithin({{300, 770}, {724, 770}}, cuff);
    art.Loop(Heart({530, 450}, 80));
  }
  // Returns to full size about the centre; otherwise the stars would be drawn in the second
  // mitten's scaled and mirrored frame.
  art.Place({512, 512}, 1);
  for (const Vec2 c : {Vec2{120, 130}, Vec2{900, 140}, Vec2{512, 110}}) SmallStar(art, c, 50);
}

// A rainbow of five bands between two clouds, and the sun.
void Rainbow(LineArt& art) {
  const Vec2 c{512, 740};
  const double outer = 420, inner = 170;
  Poly bands = Arc(c, outer, kPi, 2 * kPi);
  // Runs from right to left, against the outer arc, so the joined points form one closed half
  // ring.
  const Poly in = Arc(c, inner, 2 * kPi, kPi);
  bands.insert(bands.end(), in.begin(), in.end());
  art.Shape(bands);
  // Lines at radii 220, 270, 320 and 370 make five bands of 50. They overshoot both feet by 0.2
  // and are cut there.
  for (int k = 1; k < 5; ++k) art.LineWithin(Arc(c, inner + (outer - inner) * k / 5, kPi - 0.2, 2 * kPi + 0.2), bands);
  Cloud(art, {215, 760}, 330, 170);
  Cloud(art, {809, 760}, 330, 170);
  art.Shape(Circle({860, 170}, 80));
  SmallStar(art, {150, 170}, 60);
}

// A snow globe: a little tree in falling snow on a wooden stand.
void SnowGlobe(LineArt& art) {
  const Poly globe = Circle({512, 470}, 300);
  art.Shape(globe);
  art.LineWithin(WaveLine(150, 874, 640, 14, 180), globe);
  art.Shape(Rect(490, 560, 44, 70));
  art.Shape(Rounded({{512, 290}, {650, 570}, {374, 570}}, 16));
  for (const Vec2 b : {Vec2{470, 500}, Vec2{560, 470}, Vec2{520, 400}}) art.Shape(Circle(b, 26));
  for (const Vec2 t : {Vec2{330, 340}, Vec2{700, 330}, Vec2{300, 520}, Vec2{730, 520}}) Twinkle(art, t, 30);
  // The stand's top at 740 lies above the globe's lowest point at 770, so drawing it later seats
  // the globe in it.
  const Poly stand = Rounded({{300, 740}, {724, 740}, {790, 910}, {234, 910}}, 20);
  art.Shape(stand);
  art.LineWithin({{200, 825}, {824, 825}}, stand);
  for (const Vec2 c : {Vec2{110, 130}, Vec2{910, 130}, Vec2{110, 900}, Vec2{910, 900}}) SmallStar(art, c, 48);
}

// An igloo of ice blocks with its round doorway, under the stars.
void Igloo(LineArt& art) {
  const double ground = 820;
  art.Line({{40, ground}, {984, ground}});
  Path domePath({172, ground});
  domePath.CubicTo({172, 330}, {852, 330}, {852, ground});
  const Poly dome = domePath.Points();
  art.Shape(dome);
  // Rows of blocks with their joints staggered, the lowest ones clear of the doorway.
  for (const double y : {720.0, 620.0, 530.0}) art.LineWithin({{100, y}, {924, y}}, dome);
  struct Row {
    double top, bottom, left, right;  // the row's edges and its two joints
  };
  for (const Row& r : {Row{720, ground, 290, 734}, Row{620, 720, 360, 664}, Row{530, 620, 420, 604}})
    for (const double x : {r.left, r.right}) art.LineWithin({{x, r.top}, {x, r.bottom}}, dome);
  Path door({420, ground});
  door.CubicTo({420, 600}, {604, 600}, {604, ground});
  // The doorway peaks at 655, three quarters of the way from 820 to its control points at 600.
  // Drawn after the rows, it hides the line at 720 that would cross it.
  art.Shape(door.Points());
  for (const Vec2 c : {Vec2{140, 150}, Vec2{512, 120}, Vec2{880, 170}}) SmallStar(art, c, 56);
  Twinkle(art, {300, 250}, 34);
  Twinkle(art, {730, 260}, 34);
}

// A wooden sledge on a snowy hill, its rope ready to pull.
void Sledge(LineArt& art) {
  art.Line(WaveLine(40, 984, 832, 10, 300));
  // The two uprights go first: the runner covers their lower ends and the seat their upper ones.
  art.Shape(RoundRect(282, 590, 50, 190, 14));
  art.Shape(RoundRect(628, 590, 50, 190, 14));
  art.Shape(Band({{170, 780}, {780, 780}, {860, 750}, {890, 690}}, 30, 30));
  const Poly seat = RoundRect(200, 510, 580, 100, 26);
  art.Shape(seat);
  // 580 / 4 = 145, so three lines divide the seat into four equal boards.
  for (const double x : {345.0, 490.0, 635.0}) art.LineWithin({{x, 480}, {x, 640}}, seat);
  Path rope({780, 540});
  rope.QuadTo({900, 520}, {930, 420});
  art.Line(rope.Points());
  for (const Vec2 c : {Vec2{150, 160}, Vec2{880, 180}, Vec2{520, 200}}) SmallStar(art, c, 56);
  Twinkle(art, {330, 330}, 36);
  Twinkle(art, {700, 340}, 36);
}

}  // namespace

const std::vector<PictureInfo>& StarPictures() {
  // Filled once, on the first call, and alive until the program ends, so callers may keep the
  // reference. The scene functions are local to this file and are reached only through these
  // entries.
  static const std::vector<PictureInfo> kPictures = {
      {"big star", Difficulty::Easy, BigStar},
      {"sleepy moon", Difficulty::Easy, SleepyMoon},
      {"mittens", Difficulty::Easy, Mittens},
      {"woolly hat", Difficulty::Easy, WoollyHat},
      {"rainbow", Difficulty::Easy, Rainbow},
      {"nested stars", Difficulty::Easy, NestedStars},
      {"magic wand", Difficulty::Medium, MagicWand},
      {"igloo", Difficulty::Medium, Igloo},
      {"sledge", Difficulty::Medium, Sledge},
      {"shooting star", Difficulty::Medium, ShootingStar},
      {"snowman", Difficulty::Medium, Snowman},
      {"planet", Difficulty::Medium, Planet},
      {"telescope", Difficulty::Medium, Telescope},
      {"snow globe", Difficulty::Medium, SnowGlobe},
      {"flying saucer", Difficulty::Medium, FlyingSaucer},
      {"stocking", Difficulty::Detailed, Stocking},
      {"star garland", Difficulty::Detailed, StarGarland},
      {"christmas tree", Difficulty::Detailed, ChristmasTree},
      {"night sky", Difficulty::Detailed, NightSky},
      {"astronaut", Difficulty::Detailed, Astronaut},
  };
  return kPictures;
}

}  // namespace contentgen
