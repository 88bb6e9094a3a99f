/*
 * Draws buildings, vehicles and scenes, and lists them in a table of name, difficulty and drawing
 * function that HousePictures hands out. Each picture function adds its parts to the LineArt from
 * back to front, because a later Shape hides what is under it; roots, feet and joints are often
 * tucked under the next part. HouseBody, BoatBody and CarBody hold subjects without their scenery,
 * and Street reuses two of them at smaller sizes. It does so through Place, whose setting lasts on
 * the LineArt until the next Place, so it has to be put back before anything is drawn in plain
 * coordinates. In those coordinates y grows downward.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// A wall with battlements: `teeth` merlons along the top edge, each toothH tall.
Poly Battlements(double x, double y, double w, double h, int teeth, double toothH) {
  Poly p{{x, y + h}, {x, y}};
  // There are `teeth` merlons with teeth - 1 gaps between them, all equally wide, so the top has 2
  // * teeth - 1 parts. A width of 160 with 3 teeth gives 5 parts of 32. At least one tooth is
  // needed for a usable step.
  const double step = w / (2 * teeth - 1);
  for (int i = 0; i < 2 * teeth - 1; ++i) {
    const double x0 = x + i * step, x1 = x0 + step;
    // Even parts are merlons at y, odd ones are gaps lowered by toothH. Since the count is odd,
    // the wall begins and ends with a merlon, and both sides rise to full height.
    const double top = i % 2 == 0 ? y : y + toothH;
    if (i > 0) p.push_back({x0, top});
    p.push_back({x1, top});
    // Adds the upright edge to the next part's level. The last part has none, because from there
    // the outline goes straight down the wall's right side.
    if (i < 2 * teeth - 2) p.push_back({x1, i % 2 == 0 ? y + toothH : y});
  }
  p.push_back({x + w, y + h});
  return p;
}

// A rectangle with a round top, for doors and castle windows.
Poly Arch(double x, double y, double w, double h) {
  // The height h includes the round top, whose radius is w / 2, so h should be no less than half
  // of w. For the castle gate, with x 430, y 640 and w 164, the centre is (512, 722) and the
  // straight sides begin at y 722.
  Path p({x, y + h});
  p.LineTo({x, y + w / 2});
  p.ArcTo({x + w / 2, y + w / 2}, w / 2, kPi, 2 * kPi);
  p.LineTo({x + w, y + h});
  return p.Points();
}

void Smoke(LineArt& art, Vec2 from) {
  // Puffs drift right and grow as they rise. From (672, 290) their centres are (692, 240), (742,
  // 160) and (822, 70), so a chimney needs over 200 of free height above it.
  Cloud(art, {from.x + 20, from.y - 50}, 80, 56, 5);
  Cloud(art, {from.x + 70, from.y - 130}, 110, 72, 6);
  Cloud(art, {from.x + 150, from.y - 220}, 140, 90, 6);
}

void Bubbles(LineArt& art, std::initializer_list<Vec2> at, std::initializer_list<double> radii) {
  // Radii are taken in step with the positions, without a length check: the second list must have
  // at least as many entries as the first. Extra radii are ignored.
  auto r = radii.begin();
  for (const Vec2& p : at) art.Shape(Circle(p, *r++));
}

void Road(LineArt& art, double y) { art.Line({{40, y}, {984, y}}); }

void Cottage(LineArt& art) {
  Frame(art);
  const double ground = 820;
  Sun(art, {150, 150}, 80, 8, true);
  Cloud(art, {420, 130}, 240, 100);
  art.Shape(Rect(150, 560, 64, ground - 560));
  art.Union({Circle({182, 450}, 110), Circle({110, 520}, 70), Circle({254, 520}, 70)});
  // The chimney precedes the roof, which hides its foot at y 450; the roof's slope crosses the
  // chimney between about y 356 and 417.
  art.Shape(Rect(640, 290, 64, 160));
  Smoke(art, {672, 290});
  art.Shape(Rect(330, 480, 420, ground - 480));
  art.Shape(Rounded({{290, 500}, {540, 260}, {790, 500}}, 16));
  art.Shape(Circle({540, 390}, 45));
  Window(art, 370, 560, 96, 84);
  Window(art, 620, 560, 96, 84);
  art.Shape(Arch(490, 650, 100, ground - 650));
  art.Blot(Circle({570, 740}, 10));
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  art.Line({{500, ground}, {450, 996}});
  art.Line({{580, ground}, {640, 996}});
  Grass(art, 90, 380, 920, 40, 3);
  Grass(art, 700, 960, 920, 40, 3);
}

void Castle(LineArt& art) {
  const double ground = 880;
  art.Line({{40, ground}, {984, ground}});
  for (int side = 0; side < 2; ++side) {
    // The towers mirror each other about x = 512: the left spans 150 to 310 and the right 714 to
    // 874. The wall drawn after the loop is 404 wide and exactly fills the space between them.
    const double x = side == 0 ? 150 : 714;
    art.Line({{x + 80, 120}, {x + 80, 60}});
    art.Shape({{x + 82, 60}, {x + 160, 80}, {x + 82, 100}});
    art.Shape(Battlements(x, 320, 160, ground - 320, 3, 40));
    art.Shape(Rounded({{x - 20, 330}, {x + 80, 120}, {x + 180, 330}}, 10));
    art.Shape(Arch(x + 50, 420, 60, 100));
    art.Shape(Arch(x + 50, 600, 60, 100));
  }
  art.Shape(Battlements(310, 440, 404, ground - 440, 5, 44));
  art.Shape(Rect(450, 240, 124, 220));
  art.Shape(Battlements(430, 200, 164, 60, 3, 30));
  art.Line({{512, 200}, {512, 110}});
  art.Shape({{514, 110}, {600, 132}, {514, 154}});
  art.Shape(Arch(482, 290, 60, 110));
  const Poly gate = Arch(430, 640, 164, ground - 640);
  art.Shape(gate);
  // Bars at x 471, 512 and 553 divide the 164 wide gate into four. They start at the arch's
  // highest point, y 640, and are cut to its curve: at x 471 the arch begins only near y 651.
  for (int k = 1; k <= 3; ++k) art.LineWithin({{430 + k * 41.0, 640}, {430 + k * 41.0, ground}}, gate);
  art.LineWithin({{430, 760}, {594, 760}}, gate);
  art.Shape(Circle({370, 560}, 34));
  art.Shape(Circle({654, 560}, 34));
}

void Bus(LineArt& art) {
  Road(art, 860);
  Cloud(art, {250, 150}, 280, 110);
  Cloud(art, {760, 190}, 240, 100);
  const Poly body = RoundRect(90, 320, 844, 440, 60);
  art.Shape(body);
  // Windows are 130 wide at steps of 160, so the last ends at x 750 and leaves room for the door
  // at 800.
  for (int k = 0; k < 4; ++k) art.Shape(RoundRect(140 + k * 160.0, 380, 130, 140, 18));
  art.Shape(Rect(800, 380, 110, 330));
  art.Line({{855, 380}, {855, 710}});
  art.LineWithin({{90, 600}, {800, 600}}, body);
  art.Shape(Ellipse({900, 670}, 28, 34));
  art.Shape(RoundRect(100, 640, 60, 50, 16));
  // Wheels come after the body and cover its lower edge. Centre plus radius is 770 + 90 = 860, the
  // height given to Road, so change these together.
  Wheel(art, {260, 770}, 90);
  Wheel(art, {700, 770}, 90);
}

void Train(LineArt& art) {
  art.Line({{40, 860}, {984, 860}});
  art.Shape(Rect(200, 460, 380, 250));
  art.Shape(Rounded({{250, 460}, {236, 330}, {344, 330}, {330, 460}}, 6));
  art.Shape(RoundRect(220, 300, 140, 44, 14));
  Smoke(art, {290, 290});
  art.Shape(RoundRect(190, 440, 400, 60, 24));
  art.Shape(Circle({420, 420}, 44));
  art.Shape(Rect(560, 330, 270, 380));
  art.Shape(RoundRect(540, 290, 310, 60, 20));
  art.Shape(RoundRect(610, 390, 170, 140, 20));
  art.Shape(Rounded({{200, 700}, {200, 810}, {110, 810}}, 8));
  Wheel(art, {300, 760}, 80);
  Wheel(art, {450, 760}, 80);
  // The big wheel's centre is 20 higher because its radius is 20 larger; all three wheels then end
  // at y 840.
  Wheel(art, {690, 740}, 100);
  // The rod must follow the wheels, as it passes in front of them. The two small circles after it
  // cover its ends at the wheel centres.
  art.Shape(Band({{300, 760}, {690, 740}}, 24, 24));
  art.Shape(Circle({300, 760}, 16));
  art.Shape(Circle({690, 740}, 16));
}

void Aeroplane(LineArt& art) {
  Cloud(art, {230, 780}, 330, 130);
  Cloud(art, {800, 840}, 280, 110);
  Sun(art, {860, 160}, 80, 8, false);
  // The far wing and the tail fin go before the body, which hides their roots. The near wing is
  // drawn after it and so lies in front.
  art.Shape(Rounded({{560, 470}, {340, 250}, {420, 250}, {700, 470}}, 20));
  art.Shape(Rounded({{150, 470}, {100, 280}, {190, 290}, {290, 470}}, 18));
  Path body({140, 430});
  body.CubicTo({400, 380}, {700, 390}, {840, 420});
  body.CubicTo({920, 440}, {920, 540}, {840, 560});
  body.CubicTo({700, 580}, {300, 570}, {140, 520});
  art.Shape(body.Points());
  for (int k = 0; k < 4; ++k) art.Shape(Circle({380 + k * 85.0, 465}, 24));
  art.Shape(Rounded({{780, 430}, {850, 430}, {870, 470}, {790, 470}}, 10));
  art.Shape(Rounded({{500, 520}, {730, 520}, {520, 730}, {430, 730}}, 20));
  art.Shape(Ellipse({935, 400}, 18, 80));
  art.Shape(Ellipse({935, 580}, 18, 80));
  // The blades cover y 320 to 480 and 500 to 660; this hub, from 466 to 514, closes the gap
  // between them.
  art.Shape(Circle({915, 490}, 24));
}

void Rocket(LineArt& art) {
  art.Shape(Teardrop({512, 780}, kPi / 2, 200, 150));
  art.Shape(Teardrop({512, 770}, kPi / 2, 120, 80));
  // Side is -1 and then 1, so one set of offsets gives both fins: the inner edge falls at x 392
  // and x 632.
  for (int side = -1; side <= 1; side += 2)
    art.Shape(Rounded({{512 + side * 120.0, 520}, {512 + side * 240.0, 700}, {512 + side * 230.0, 800},
                       {512 + side * 120.0, 720}},
                      20));
  Path body({512, 90});
  body.CubicTo({600, 150}, {650, 300}, {650, 450});
  body.CubicTo({650, 600}, {620, 700}, {600, 780});
  // Brings the half outline back to the axis, so that mirroring about x = 512 closes the flat
  // base.
  body.LineTo({512, 780});
  const Poly rocket = body.Mirrored(512);
  art.Shape(rocket);
  Path stripe({300, 280});
  stripe.QuadTo({512, 320}, {724, 280});
  art.LineWithin(stripe.Points(), rocket);
  art.Shape(Circle({512, 440}, 85));
  art.Loop(Circle({512, 440}, 55));
  SmallStar(art, {170, 200}, 60);
  SmallStar(art, {860, 540}, 50, kUp + 0.3);
  Sparkle(art, {150, 600}, 70);
  Sparkle(art, {820, 860}, 70);
  art.Shape(Circle({840, 200}, 80));
  // This is just the near part of the ring, a little more than half a turn. It is drawn after the
  // planet, so it passes in front, and the far part is left out as hidden.
  art.Shape(Band(EllipseArc({840, 200}, 140, 40, -0.1, kPi + 0.1, -0.3), 22, 22));
}

void FireTruck(LineArt& art) {
  Road(art, 860);
  art.Shape(Rounded({{650, 360}, {820, 360}, {920, 540}, {920, 740}, {650, 740}}, 24));
  art.Shape(Rounded({{680, 400}, {800, 400}, {870, 540}, {680, 540}}, 14));
  art.Shape(Pacman({720, 340}, 40, kPi / 2, kPi));
  art.Shape(RoundRect(100, 450, 570, 290, 24));
  art.Shape(Circle({260, 590}, 80));
  art.Loop(Circle({260, 590}, 40));
  for (int k = 0; k < 2; ++k) art.Shape(RoundRect(400 + k * 130.0, 500, 100, 170, 14));
  art.Shape(Band({{120, 370}, {600, 300}}, 26, 26));
  art.Shape(Band({{120, 440}, {600, 370}}, 26, 26));
  for (int k = 1; k <= 5; ++k) {
    // Sixths leave both ends of the ladder without a rung. The same t is used on both rails, which
    // lie 70 apart in y, so the rungs are upright: at k = 3 the rung runs from (360, 335) to (360,
    // 405).
    const double t = k / 6.0;
    art.Line({Lerp({120, 370}, {600, 300}, t), Lerp({120, 440}, {600, 370}, t)});
  }
  art.Shape(Band({{170, 445}, {200, 380}}, 22, 22));
  art.Shape(Ellipse({905, 640}, 22, 30));
  Wheel(art, {260, 770}, 90);
  Wheel(art, {770, 770}, 90);
}

void Balloon(LineArt& art) {
  Cloud(art, {180, 260}, 240, 100);
  Cloud(art, {850, 560}, 240, 100);
  art.Line({{140, 720}, {165, 700}, {190, 720}});
  art.Line({{820, 150}, {845, 130}, {870, 150}});
  Path env({512, 80});
  env.CubicTo({700, 80}, {800, 220}, {800, 380});
  env.CubicTo({800, 520}, {650, 600}, {590, 680});
  env.LineTo({512, 680});
  const Poly envelope = env.Mirrored(512);
  art.Shape(envelope);
  for (int side = -1; side <= 1; side += 2) {
    Path gore({512, 80});
    // The seams share the envelope's top point and end at y 690, below its base at 680, so the cut
    // at the outline leaves no gap. Halfway down they are about 118 from the axis, less than the
    // control offset of 150.
    gore.CubicTo({512 + side * 150.0, 150}, {512 + side * 150.0, 500}, {512 + side * 45.0, 690});
    art.LineWithin(gore.Points(), envelope);
  }
  Path band({200, 430});
  band.QuadTo({512, 500}, {824, 430});
  art.LineWithin(band.Points(), envelope);
  art.Shape(RoundRect(430, 660, 164, 40, 14));
  // The ropes run to y 800, 10 below the basket's top edge, and the basket drawn next hides their
  // ends.
  art.Line({{445, 700}, {445, 800}});
  art.Line({{579, 700}, {579, 800}});
  const Poly basket = RoundRect(420, 790, 184, 140, 16);
  art.Shape(basket);
  art.LineWithin({{420, 860}, {604, 860}}, basket);
  for (int k = 1; k <= 2; ++k) art.LineWithin({{420 + k * 61.0, 790}, {420 + k * 61.0, 930}}, basket);
}

void Lighthouse(LineArt& art) {
  // The beams come first. Their points, at x 452 and 572, lie just inside the lamp room that spans
  // 450 to 574, which later covers them.
  for (int side = -1; side <= 1; side += 2)
    art.Shape({{512 + side * 60.0, 220}, {512 + side * 380.0, 150}, {512 + side * 380.0, 290}});
  art.Union({Ellipse({360, 850}, 190, 75), Ellipse({650, 860}, 220, 70), Ellipse({512, 815}, 200, 65)});
  const Poly tower = {{440, 300}, {584, 300}, {640, 820}, {384, 820}};
  art.Shape(tower);
  art.LineWithin({{300, 460}, {700, 460}}, tower);
  art.LineWithin({{300, 570}, {700, 570}}, tower);
  art.LineWithin({{300, 680}, {700, 680}}, tower);
  art.Shape(Arch(480, 710, 64, 110));
  art.Shape(Rect(450, 170, 124, 110));
  art.Line({{491, 170}, {491, 280}});
  art.Line({{533, 170}, {533, 280}});
  art.Shape(RoundRect(410, 270, 204, 40, 14));
  art.Shape(Pacman({512, 170}, 75, kPi / 2, kPi));
  art.Shape(Circle({512, 85}, 28));
  art.Line(WaveLine(40, 984, 975, 12, 120));
}

void Tractor(LineArt& art) {
  art.Line({{40, 880}, {984, 880}});
  art.Shape(Band({{760, 560}, {760, 380}}, 36, 30));
  art.Shape(RoundRect(480, 520, 380, 190, 30));
  art.Line({{560, 560}, {800, 560}});
  art.Line({{560, 610}, {800, 610}});
  const Poly cab = Rounded({{240, 300}, {520, 300}, {520, 640}, {240, 640}}, 20);
  art.Shape(cab);
  art.Shape(Rounded({{280, 340}, {480, 340}, {480, 500}, {280, 500}}, 14));
  // The mudguard follows the wheel's centre at radius 215 with a width of 40. Its inner edge is
  // thus at about 195, clear of the wheel's radius of 170. Move the centre in both calls.
  art.Shape(Band(Arc({330, 710}, 215, kPi * 1.05, kPi * 1.95), 40, 40));
  Wheel(art, {330, 710}, 170);
  Wheel(art, {760, 770}, 110);
  Sun(art, {860, 160}, 80, 8, true);
}

// A little house standing on y = 880, with a big door and a round window.
void HouseBody(LineArt& art) {
  const double ground = 880;
  // The chimney reaches down to y 420, below the roof's slope, which is near y 387 at the
  // chimney's right side; the roof drawn later hides the foot.
  art.Shape(Rect(640, 220, 80, 200));
  art.Shape(Rect(250, 470, 524, ground - 470));
  art.Shape(Rounded({{190, 490}, {512, 200}, {834, 490}}, 20));
  art.Shape(Circle({512, 370}, 60));
  art.Shape(Arch(440, 620, 144, ground - 620));
  art.Blot(Circle({560, 760}, 12));
  art.Shape(RoundRect(300, 560, 110, 110, 12));
  art.Shape(RoundRect(614, 560, 110, 110, 12));
}

void LittleHouse(LineArt& art) {
  art.Line({{40, 880}, {984, 880}});
  Cloud(art, {780, 170}, 330, 150);
  HouseBody(art);
}

// A sailing boat whose hull reaches down to y = 860.
void BoatBody(LineArt& art) {
  // The mast ends at y 700, under the hull's top edge at 680, so the hull must be drawn after it.
  art.Shape(Band({{520, 170}, {520, 700}}, 40, 40));
  art.Shape({{550, 180}, {840, 640}, {550, 640}});
  art.Shape({{490, 260}, {300, 640}, {490, 640}});
  Path hull({150, 680});
  hull.LineTo({874, 680});
  hull.QuadTo({800, 860}, {700, 860});
  hull.LineTo({324, 860});
  hull.QuadTo({220, 860}, {150, 680});
  art.Shape(hull.Points());
  for (double x : {350.0, 512.0, 674.0}) art.Shape(Circle({x, 765}, 38));
}

void LittleBoat(LineArt& art) {
  art.Shape(Circle({170, 170}, 90));
  art.Shape({{540, 100}, {650, 130}, {540, 165}});
  // Waves go before the boat so that the hull, from y 680 to 860, hides the middle of the upper
  // one and seems to sit in the water.
  art.Line(WaveLine(40, 984, 830, 18, 180));
  art.Line(WaveLine(40, 984, 930, 18, 180));
  BoatBody(art);
}

// A round little car with two big wheels, standing on y = 870.
// A little car; small gives it plain wheels for a car drawn at under half size, whose rims
// would fill up with ink.
void CarBody(LineArt& art, bool small = false) {
  Path top({180, 640});
  top.CubicTo({200, 330}, {820, 330}, {844, 640});
  art.Shape(top.Points());
  art.Shape(Rounded({{330, 600}, {360, 450}, {500, 420}, {500, 600}}, 20));
  art.Shape(Rounded({{540, 600}, {540, 420}, {670, 450}, {700, 600}}, 20));
  // The lower body overlaps the cabin's base at y 640, hiding its straight edge, so it has to
  // follow the cabin and the windows.
  art.Shape(RoundRect(120, 600, 784, 150, 60));
  for (const Vec2 c : {Vec2{310, 760}, Vec2{714, 760}}) {
    if (!small) {
      Wheel(art, c, 110);
      continue;
    }
    art.Shape(Circle(c, 110));
    art.Loop(Circle(c, 50));
  }
}

void BeetleCar(LineArt& art) {
  art.Line({{40, 860}, {984, 860}});
  Cloud(art, {230, 170}, 300, 130);
  CarBody(art);
}

// A submarine with round windows under the waves.
void Submarine(LineArt& art) {
  art.Line(WaveLine(40, 984, 150, 18, 200));
  // Parts are stacked from the top down, each covering the foot of the one before: the periscope
  // ends at y 380 inside the tower, and the tower at 460 inside the hull that starts at 420.
  art.Shape(Band({{620, 380}, {620, 250}, {700, 250}}, 30, 30));
  art.Shape(RoundRect(440, 330, 200, 130, 40));
  art.Shape(Rounded({{120, 460}, {60, 380}, {60, 660}, {120, 580}}, 16));
  art.Shape(RoundRect(110, 420, 800, 300, 150));
  for (double x : {320.0, 512.0, 704.0}) {
    art.Shape(Circle({x, 570}, 62));
  }
  Bubbles(art, {{900, 330}, {950, 240}, {200, 850}, {280, 930}}, {46, 34, 50, 36});
}

// A bicycle: two big wheels, a frame of three tubes, a saddle and handlebars.
void Bicycle(LineArt& art) {
  const double ground = 900;
  art.Line({{40, ground}, {984, ground}});
  art.Shape(Circle({160, 160}, 80));
  Cloud(art, {740, 170}, 300, 120);
  // These points are shared by tubes, wheels, pedal and handlebars. Moving one here keeps those
  // joints together, but the saddle and the handlebar's upper end have their own coordinates.
  const Vec2 rear{270, 700}, front{754, 700}, pedal{480, 700}, seat{420, 450}, head{690, 450};
  // The frame first: the wheels in front of it hide its ends.
  art.Union({Band({rear, seat}, 30, 30), Band({seat, pedal}, 30, 30), Band({pedal, rear}, 30, 30),
             Band({seat, head}, 30, 30), Band({head, pedal}, 30, 30), Band({head, front}, 30, 30)});
  art.Shape(Band({{660, 360}, {head.x, head.y}}, 28, 28));
  art.Shape(Band({{600, 350}, {720, 350}}, 34, 34));
  art.Shape(Rounded({{340, 390}, {480, 400}, {470, 430}, {350, 440}}, 14));
  for (const Vec2 c : {rear, front}) {
    art.Shape(Circle(c, 170));
    art.Loop(Circle(c, 120));
    art.Shape(Circle(c, 34));
  }
  art.Shape(Circle(pedal, 50));
}

// A helicopter in the sky.
void Helicopter(LineArt& art) {
  Cloud(art, {200, 820}, 320, 140);
  Cloud(art, {820, 880}, 280, 120);
  art.Shape(Band({{250, 250}, {800, 250}}, 30, 30));
  art.Shape(Band({{512, 270}, {512, 340}}, 36, 36));
  art.Shape(Band({{560, 470}, {900, 420}}, 60, 40));
  art.Shape(Rounded({{870, 330}, {930, 330}, {960, 470}, {900, 470}}, 14));
  for (double x : {400.0, 600.0}) art.Line({{x, 560}, {x - 20, 650}});
  art.Shape(Band({{280, 650}, {720, 650}}, 30, 30));
  // The cabin follows the mast, tail boom and skid legs because they all start inside it; it hides
  // those ends.
  art.Shape(Ellipse({470, 470}, 220, 140));
  art.Shape(Rounded({{290, 440}, {370, 360}, {470, 360}, {470, 470}, {300, 470}}, 20));
  art.Shape(Circle({900, 420}, 36));
}

// A street: two houses, a tree between them and a car on the road.
void Street(LineArt& art) {
  Frame(art);
  const double road = 820;
  Sun(art, {175, 175}, 64, 8, true);
  art.Line({{FrameLeft(), road}, {FrameRight(), road}});
  art.Line({{FrameLeft(), 940}, {FrameRight(), 940}});
  // Scales what follows until the next Place: at 0.6 the house wall, 524 wide, becomes about 314.
  // HouseBody itself keeps its full-size coordinates.
  art.Place({260, 616}, 0.6);
  HouseBody(art);
  art.Place({770, 624}, 0.52, true);
  HouseBody(art);
  // Returns to plain coordinates, centre on centre at scale 1, so the tree's numbers mean what
  // they say. The same call after the car keeps the small scale from leaking into later drawing.
  art.Place({512, 512}, 1);
  art.Shape(Rect(500, 620, 44, road - 620));
  art.Union({Circle({522, 560}, 80), Circle({470, 620}, 50), Circle({574, 620}, 50)});
  art.Place({690, 826}, 0.4);
  CarBody(art, true);
  art.Place({512, 512}, 1);
}

// A tree house: a little house on a platform in a big tree, a ladder up to it and a swing.
void TreeHouse(LineArt& art) {
  Frame(art);
  const double ground = 870;
  Sun(art, {850, 160}, 48, 8, false);
  art.Shape(Rounded({{330, 380}, {470, 380}, {500, ground}, {300, ground}}, 20));
  art.Union({Circle({400, 280}, 200), Circle({220, 360}, 130), Circle({580, 360}, 130)});
  // A branch to the left for the swing, its ropes down to a seat.
  art.Shape(Band({{340, 600}, {120, 570}}, 40, 28));
  art.Line({{170, 590}, {170, 790}});
  art.Line({{260, 600}, {260, 790}});
  // The seat is drawn over the ropes, covering their last 10 units from y 780 to 790.
  art.Shape(RoundRect(140, 780, 150, 34, 14));
  // The house on its platform, held by the trunk on the right.
  art.Shape(Band({{430, 560}, {640, 470}}, 30, 30));
  art.Shape(RoundRect(420, 440, 500, 40, 16));
  art.Shape(Rect(500, 260, 340, 185));
  art.Shape(Rounded({{470, 280}, {670, 130}, {870, 280}}, 14));
  Window(art, 540, 300, 110, 100);
  art.Shape(Arch(700, 315, 90, 130));
  art.Blot(Circle({772, 390}, 9));
  // The ladder from the platform to the ground.
  for (const double x : {740.0, 840.0}) art.Line({{x, 480}, {x, ground}});
  // The rails are 390 long, from y 480 to 870, so steps of 65 give six equal spaces with five
  // rungs, the last at y 805.
  for (int k = 1; k <= 5; ++k) art.Line({{740, 480 + k * 65.0}, {840, 480 + k * 65.0}});
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  Grass(art, 80, 960, 950, 40, 7);
}

// A tent with its door flap, a round window and a flag, under the sun.
void Tent(LineArt& art) {
  const double ground = 830;
  art.Line({{40, ground}, {984, ground}});
  art.Line({{512, 230}, {512, 110}});
  art.Shape({{512, 110}, {610, 140}, {512, 172}});
  art.Shape(Rounded({{512, 220}, {890, ground}, {134, ground}}, 24));
  const Poly door = Rounded({{512, 420}, {650, ground}, {374, ground}}, 16);
  art.Shape(door);
  // The seam starts 20 above the door's peak and is cut there, so it still reaches the top if the
  // rounding changes a little.
  art.LineWithin({{512, 400}, {512, ground}}, door);
  art.Loop(Circle({300, 700}, 44));
  art.Loop(Circle({724, 700}, 44));
  art.Shape(Circle({160, 160}, 78));
  Cloud(art, {790, 190}, 280, 120);
  Grass(art, 80, 960, 920, 44, 7);
}

// A windmill on the ground: four sails in front of its tower, a door and a round window.
void Windmill(LineArt& art) {
  const double ground = 860;
  art.Line({{40, ground}, {984, ground}});
  art.Shape(Circle({890, 150}, 70));
  art.Shape(Rounded({{440, 380}, {584, 380}, {690, ground}, {334, ground}}, 16));
  Path door({468, ground});
  door.CubicTo({468, 720}, {556, 720}, {556, ground});
  art.Shape(door.Points());
  art.Loop(Circle({512, 600}, 44));
  const Vec2 hub{512, 350};
  for (int k = 0; k < 4; ++k) {
    // The quarter turns start at 45 degrees, which sets the sails in an X rather than a cross.
    const double a = kPi / 4 + k * kPi / 2;
    const Poly sail = Rotate(Rect(hub.x - 44, hub.y - 300, 88, 300), hub, a);
    art.Shape(sail);
    // An unrotated sail points up, which is -pi / 2 as an angle, so its middle line lies at a - pi
    // / 2. The line runs to 310, past the sail's length of 300, and is cut at the tip.
    art.LineWithin({Polar(hub, 40, a - kPi / 2), Polar(hub, 310, a - kPi / 2)}, sail);
  }
  // The hub covers the sails' inner ends where they overlap.
  art.Shape(Circle(hub, 66));
  art.Loop(Circle(hub, 26));
  Grass(art, 80, 960, 940, 44, 7);
}

// A digger with its arm raised and its bucket curled, on tracks.
void Digger(LineArt& art) {
  const double ground = 850;
  art.Line({{40, ground}, {984, ground}});
  Cloud(art, {220, 160}, 300, 120);
  // The arm first, so the cab hides its root; the bucket at its far end.
  art.Shape(Band({{600, 600}, {720, 300}, {860, 420}}, 56, 44));
  art.Shape(Rounded({{820, 420}, {930, 440}, {910, 580}, {800, 540}}, 18));
  // The corner radius is half the height of 130, making the track's ends full half circles; the
  // rollers sit on its middle line, y 720 + 65 = 785.
  const Poly track = RoundRect(140, 720, 560, 130, 65);
  art.Shape(track);
  for (const double x : {240.0, 420.0, 600.0}) art.Shape(Circle({x, 785}, 44));
  art.Shape(RoundRect(160, 560, 520, 150, 24));
  art.Shape(Rounded({{220, 570}, {240, 360}, {470, 360}, {500, 570}}, 20));
  art.Shape(Rounded({{270, 540}, {285, 400}, {450, 400}, {465, 540}}, 14));
}

}  // namespace

// The vector is created once, on the first call, and shared by reference afterwards. Entries run
// from Easy through Medium to Detailed, and the body helpers are left out since they are parts,
// not pictures.
const std::vector<PictureInfo>& HousePictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"little house", Difficulty::Easy, LittleHouse},
      {"boat", Difficulty::Easy, LittleBoat},
      {"little car", Difficulty::Easy, BeetleCar},
      {"submarine", Difficulty::Easy, Submarine},
      {"bicycle", Difficulty::Easy, Bicycle},
      {"hot-air balloon", Difficulty::Easy, Balloon},
      {"tent", Difficulty::Easy, Tent},
      {"lighthouse", Difficulty::Medium, Lighthouse},
      {"rocket", Difficulty::Medium, Rocket},
      {"bus", Difficulty::Medium, Bus},
      {"digger", Difficulty::Medium, Digger},
      {"helicopter", Difficulty::Medium, Helicopter},
      {"windmill", Difficulty::Medium, Windmill},
      {"aeroplane", Difficulty::Medium, Aeroplane},
      {"tractor", Difficulty::Medium, Tractor},
      {"fire truck", Difficulty::Medium, FireTruck},
      {"cottage", Difficulty::Medium, Cottage},
      {"castle", Difficulty::Detailed, Castle},
      {"train", Difficulty::Detailed, Train},
      {"street", Difficulty::Detailed, Street},
      {"tree house", Difficulty::Detailed, TreeHouse},
  };
  return kPictures;
}

}  // namespace contentgen
