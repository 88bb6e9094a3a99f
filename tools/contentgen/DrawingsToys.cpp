/*
 * Draws toys, instruments and play scenes as line art from hand-placed coordinates, and lists them
 * for the rest of the program. ToyPictures returns a table that pairs a name and a difficulty with
 * a drawing function, and such a function sends its output into the LineArt it is given, keeping
 * no state between calls. Y grows downward and many pictures are laid out symmetrically about 512.
 * Parts are generally added from back to front, so the order of calls inside a function is part of
 * the picture.
 */
#include <cmath>

#include "contentgen/DrawKit.h"
#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

using namespace kit;

// A musical note: a tilted head on a stem with a flag.
void Note(LineArt& art, Vec2 head, double size) {
  // The stem stands 0.42 of size right of the head's centre, inside the head's half width of 0.55,
  // so its foot meets the head. For size 60 at {200, 240} it runs from y 240 up to 126 at x 225.2,
  // and the flag leaves it at y 132, just under the top.
  art.Shape(Band({{head.x + size * 0.42, head.y}, {head.x + size * 0.42, head.y - size * 1.9}}, size * 0.2, size * 0.2));
  art.Shape(Band({{head.x + size * 0.42, head.y - size * 1.8}, {head.x + size * 1.0, head.y - size * 1.3}}, size * 0.22,
                 size * 0.18));
  // The negative rotation lifts the right end of the head, the side the stem is on.
  art.Shape(Ellipse(head, size * 0.55, size * 0.4, -0.4));
}

// An arched doorway: a rectangle with a half circle on top.
Poly Arch(double x, double y, double w, double h) {
  // The outline starts at the bottom left and is left open along the bottom, which closing the
  // polygon supplies. h has to be at least w / 2, or the sides would run downward to reach the
  // arc. Arch(462, 700, 100, 160) rises from y 860 to 750, peaks at {512, 700} and comes back down
  // to 860.
  Path p({x, y + h});
  p.LineTo({x, y + w / 2});
  // Going from kPi to 2 * kPi passes through 1.5 * kPi, where the sine is -1, so the arc bends
  // over the top.
  p.ArcTo({x + w / 2, y + w / 2}, w / 2, kPi, 2 * kPi);
  p.LineTo({x + w, y + h});
  return p.Points();
}

// A toy block with a letter-like shape on its face.
void Block(LineArt& art, double x, double y, double s, int mark) {
  // Top and right faces are sheared by a quarter of s, so a block takes up 1.25 * s each way and
  // reaches above the y it is given. Callers have to leave that room.
  art.Shape({{x, y}, {x + s * 0.25, y - s * 0.25}, {x + s * 1.25, y - s * 0.25}, {x + s, y}});
  art.Shape({{x + s, y}, {x + s * 1.25, y - s * 0.25}, {x + s * 1.25, y + s * 0.75}, {x + s, y + s}});
  art.Shape(Rect(x, y, s, s));
  const Vec2 c{x + s / 2, y + s / 2};
  // Marks repeat every three: 0 gives a circle, 1 a heart and 2 a star. A negative remainder also
  // lands on the star.
  switch (mark % 3) {
    case 0: art.Loop(Circle(c, s * 0.28)); break;
    case 1: art.Loop(Heart(c, s * 0.32)); break;
    default: art.Loop(Star(c, s * 0.32, s * 0.15, 5, kUp, 4)); break;
  }
}

void Ball(LineArt& art) {
  const Vec2 c{512, 512};
  const Poly ball = Circle(c, 400);
  art.Shape(ball);
  // The full turn makes a closed ellipse, used as a pair of curved seams. Its half height of 420
  // exceeds the ball's radius of 400, so the curves cross the rim about 53 to each side of the
  // centre line instead of closing inside the ball.
  art.LineWithin(EllipseArc(c, 160, 420, -kPi, kPi), ball, true);
  art.LineWithin({{80, 512}, {944, 512}}, ball);
  SmallStar(art, {110, 110}, 60);
  SmallStar(art, {914, 914}, 60);
}

void Kite(LineArt& art) {
  const Poly kite{{560, 80}, {800, 330}, {560, 640}, {320, 330}};
  art.Shape(Rounded(kite, 20));
  // The spars and their limit use the sharp corners, while the drawn outline is rounded. At the
  // bottom the sharp corner lies about 13 below the rounded tip, and the tail starts from it.
  art.LineWithin({{560, 80}, {560, 640}}, kite);
  art.LineWithin({{320, 330}, {800, 330}}, kite);
  Path tail({560, 640});
  tail.CubicTo({460, 760}, {640, 820}, {420, 960});
  art.Line(tail.Points());
  for (const Vec2 b : {Vec2{500, 740}, Vec2{560, 840}})
    {
    // A bow is two triangles that share the point b, 180 wide and 110 high together.
    art.Shape(Rounded({{b.x, b.y}, {b.x - 90, b.y - 55}, {b.x - 90, b.y + 55}}, 10));
    art.Shape(Rounded({{b.x, b.y}, {b.x + 90, b.y - 55}, {b.x + 90, b.y + 55}}, 10));
  }
  Cloud(art, {200, 160}, 260, 120);
  Cloud(art, {820, 780}, 280, 120);
}

void Drum(LineArt& art) {
  art.Shape(Band({{300, 120}, {470, 330}}, 26, 26));
  art.Shape(Band({{724, 120}, {554, 330}}, 26, 26));
  art.Shape(Circle({300, 120}, 40));
  art.Shape(Circle({724, 120}, 40));
  const Poly body{{180, 420}, {844, 420}, {844, 820}, {180, 820}};
  // Half width 332 matches the body, which spans 180 to 844, so both ellipses meet its sides. The
  // bottom one goes in before the body and the skin after the lacing.
  art.Shape(Ellipse({512, 820}, 332, 100));
  art.Shape(body);
  for (int k = 0; k < 6; ++k) {
    // Six panels of 110.7 cover the body's 664, overshooting its right edge by only 0.2. The two
    // diagonals of a panel form an X.
    const double x0 = 180 + k * 110.7, x1 = x0 + 110.7;
    art.LineWithin({{x0, 430}, {x1, 810}}, body);
    art.LineWithin({{x1, 430}, {x0, 810}}, body);
  }
  art.Shape(Ellipse({512, 420}, 332, 100));
}

void SpinningTop(LineArt& art) {
  art.Shape(RoundRect(472, 100, 80, 170, 20));
  // The rounded outline serves both as the shape and as the limit for the stripes, so the two
  // agree at the corners. The stripes are given ends at 100 and 924, beyond the corners at 150 and
  // 874.
  const Poly top = Rounded({{150, 460}, {512, 250}, {874, 460}, {512, 930}}, 40);
  art.Shape(top);
  art.LineWithin(WaveLine(100, 924, 460, 30, 200), top);
  art.LineWithin(WaveLine(100, 924, 600, 30, 200), top);
  art.LineWithin(WaveLine(100, 924, 740, 30, 200), top);
  Sparkle(art, {150, 180}, 70);
  Sparkle(art, {870, 200}, 60);
  SmallStar(art, {150, 820}, 70);
  SmallStar(art, {870, 820}, 70, kUp + 0.3);
}

void Balloons(LineArt& art) {
  const Vec2 tie{512, 880};
  const Vec2 heads[3] = {{300, 320}, {512, 240}, {724, 340}};
  // Strings for the three balloons go in before the first balloon, so a string never comes after a
  // neighbouring balloon.
  for (const Vec2 h : heads) {
    Path string({h.x, h.y + 200});
    // The control point is the midpoint of the string moved 40 right and 100 down, which makes it
    // sag. For the head at {300, 320} that is {446, 700}.
    string.QuadTo({(h.x + tie.x) / 2 + 40, (h.y + tie.y) / 2 + 100}, tie);
    art.Line(string.Points());
  }
  for (const Vec2 h : heads) {
    art.Shape(Ellipse(h, 160, 200));
    // The knot's tip starts at 185 below the centre, 15 inside the balloon's lower edge at 200, so
    // no gap shows between them.
    art.Shape(Rounded({{h.x, h.y + 185}, {h.x + 48, h.y + 250}, {h.x - 48, h.y + 250}}, 8));
    art.Loop(Ellipse({h.x - 70, h.y - 70}, 26, 50, 0.5));
  }
  art.Shape(Circle(tie, 30));
}

void Blocks(LineArt& art) {
  art.Line({{60, 900}, {964, 900}});
  // The lower pair rests on the ground line, as 640 + 260 is 900. The third block's base is at
  // 600, between the back edge (575) and front edge (640) of the lower blocks' top faces, so it
  // appears to stand on them.
  Block(art, 170, 640, 260, 0);
  Block(art, 530, 640, 260, 1);
  Block(art, 350, 340, 260, 2);
  SmallStar(art, {150, 160}, 70);
  SmallStar(art, {850, 240}, 80, kUp + 0.3);
}

void YoYo(LineArt& art) {
  // The string ends at 250, which is 20 inside the disc whose top is at 230.
  art.Line({{512, 40}, {512, 250}});
  art.Shape(Circle({512, 40}, 30));
  const Vec2 c{512, 560};
  art.Shape(Circle(c, 330));
  art.Loop(Circle(c, 230));
  art.Shape(Circle(c, 90));
  // The holes sit on the diagonals. At distance 280 with radius 30 they cover 250 to 310, staying
  // 20 clear of both the inner ring at 230 and the rim at 330.
  for (int i = 0; i < 4; ++i) art.Loop(Circle(Polar(c, 280, kPi / 4 + kPi * i / 2), 30));
}

void Robot(LineArt& art) {
  art.Shape(Band({{512, 120}, {512, 230}}, 40, 40));
  art.Shape(Circle({512, 110}, 40));
  art.Shape(RoundRect(330, 220, 364, 240, 40));
  art.Shape(Circle({430, 320}, 50));
  art.Shape(Circle({594, 320}, 50));
  art.Shape(RoundRect(430, 390, 164, 40, 16));
  art.Shape(RoundRect(300, 480, 424, 330, 40));
  art.Shape(RoundRect(420, 540, 184, 120, 20));
  art.Shape(Circle({460, 730}, 34));
  art.Shape(Circle({564, 730}, 34));
  // Paired parts mirror about 512, so the right one starts at 1024 - x - w. For the arms that is
  // 1024 - 170 - 110 = 744. A change to one side needs the same change on the other.
  art.Shape(RoundRect(170, 500, 110, 260, 40));
  art.Shape(RoundRect(744, 500, 110, 260, 40));
  art.Shape(RoundRect(340, 820, 130, 140, 30));
  art.Shape(RoundRect(554, 820, 130, 140, 30));
}

void Guitar(LineArt& art) {
  art.Shape(RoundRect(440, 60, 144, 140, 30));
  for (int k = 0; k < 2; ++k) {
    // Writing 100.0 keeps the sum a double. An int computed from k inside the braces would be a
    // narrowing conversion and would not compile.
    art.Shape(Circle({396, 100.0 + k * 70}, 32));
    art.Shape(Circle({628, 100.0 + k * 70}, 32));
  }
  art.Shape(Rect(470, 190, 84, 380));
  // Frets fall at 266, 342, 418 and 494, a fifth of the neck apart. The last one is just above the
  // body, which starts at 500.
  for (int k = 1; k < 5; ++k) art.Line({{470, 190 + k * 76.0}, {554, 190 + k * 76.0}});
  // Only the right half is traced. It begins and ends on x 512, the axis used by Mirrored, so the
  // reflected half joins without a step.
  Path body({512, 500});
  body.CubicTo({700, 480}, {700, 630}, {640, 680});
  body.CubicTo({820, 760}, {780, 980}, {512, 970});
  art.Shape(body.Mirrored(512));
  art.Shape(Circle({512, 700}, 90));
  art.Shape(RoundRect(430, 840, 164, 40, 14));
}

void Trumpet(LineArt& art) {
  art.Shape(Band({{160, 520}, {640, 520}}, 60, 60, false));
  Path bell({600, 470});
  bell.QuadTo({800, 460}, {900, 300});
  bell.LineTo({900, 740});
  bell.QuadTo({800, 580}, {600, 570});
  art.Shape(bell.Points());
  art.Shape(Ellipse({900, 520}, 60, 220));
  art.Shape(RoundRect(110, 470, 80, 100, 20));
  art.Shape(Band({{260, 560}, {260, 680}, {560, 680}, {560, 560}}, 50, 50, false));
  // Valves stand at 330, 410 and 490, reaching down to 490, the tube's upper edge. Caps have a
  // half width of 40 at a spacing of 80, so neighbours just touch.
  for (int k = 0; k < 3; ++k) {
    const double x = 330 + k * 80.0;
    art.Shape(RoundRect(x - 24, 360, 48, 130, 12));
    art.Shape(Ellipse({x, 350}, 40, 20));
  }
  Note(art, {200, 240}, 60);
  Note(art, {680, 200}, 50);
}

void RockingHorse(LineArt& art) {
  Path rocker({120, 800});
  rocker.QuadTo({512, 1000}, {904, 800});
  art.Shape(Band(rocker.Points(), 50, 50));
  // Legs splay away from the middle: those left of 512 end 40 further left and the others 40
  // further right, as in 330 to 290 and 700 to 740.
  for (const double x : {330.0, 430.0, 600.0, 700.0}) art.Shape(Band({{x, 620}, {x + (x < 512 ? -40 : 40), 930}}, 50, 50));
  art.Shape(Ellipse({512, 560}, 260, 120));
  art.Shape(RoundRect(400, 450, 200, 70, 20));
  Path neck({660, 520});
  neck.LineTo({760, 300});
  neck.LineTo({840, 330});
  neck.LineTo({770, 560});
  art.Shape(neck.Points());
  art.Shape(Ellipse({850, 300}, 110, 70, 0.4));
  art.Shape(Petal({760, 240}, kUp, 90, 46));
  art.Blot(Circle({840, 280}, 14));
  // The mane follows the neck, stepping 12 right and 60 down. Tufts are about 100 long, so they
  // overlap.
  for (int k = 0; k < 4; ++k) art.Shape(Ellipse({720 + k * 12.0, 300 + k * 60.0}, 34, 50, -0.4));
  // A teardrop's base is on its round end, so the tail is fixed at {260, 530} and its point ends
  // near {50, 595}, left and slightly down.
  art.Shape(Teardrop({260, 530}, kPi - 0.3, 220, 90));
}

void JackInTheBox(LineArt& art) {
  art.Shape(Rect(220, 560, 584, 380));
  art.Loop(Star({512, 750}, 120, 56, 5, kUp, 10));
  art.Shape({{220, 560}, {320, 480}, {904, 480}, {804, 560}});
  Path spring({512, 560});
  // Odd steps go to x 582 and even ones to 442, while y climbs 30 a step from 560 to 320.
  for (int k = 1; k <= 8; ++k) spring.LineTo({512 + (k % 2 ? 70.0 : -70.0), 560 - k * 30.0});
  art.Line(spring.Points());
  art.Shape(Circle({512, 210}, 120));
  Eye(art, {462, 190}, 36);
  Eye(art, {562, 190}, 36);
  Smile(art, {512, 250}, 90, 22);
  art.Shape(Rounded({{400, 110}, {512, 0 + 30}, {624, 110}}, 10));
  art.Shape(Circle({512, 40}, 30));
  art.Shape(Band({{930, 700}, {990, 700}}, 30, 30));
  art.Shape(RoundRect(804, 670, 60, 60, 10));
}

void Xylophone(LineArt& art) {
  art.Shape(Band({{120, 420}, {904, 560}}, 40, 40));
  art.Shape(Band({{120, 800}, {904, 700}}, 40, 40));
  for (int k = 0; k < 7; ++k) {
    // Bars shrink from 520 to 280 but stay centred on y 610, so the first spans 350 to 870 and the
    // last 470 to 750. Studs keep 40 from the ends whatever the length.
    const double x = 150 + k * 108.0, h = 520 - k * 40.0;
    art.Shape(RoundRect(x, 610 - h / 2, 80, h, 20));
    art.Blot(Circle({x + 40, 610 - h / 2 + 40}, 12));
    art.Blot(Circle({x + 40, 610 + h / 2 - 40}, 12));
  }
  art.Shape(Band({{700, 120}, {860, 300}}, 24, 24));
  art.Shape(Circle({700, 120}, 50));
  Note(art, {200, 180}, 60);
}

void Present(LineArt& art) {
  const Poly box = Rect(200, 460, 624, 460);
  art.Shape(box);
  art.LineWithin({{460, 460}, {460, 920}}, box);
  art.LineWithin({{564, 460}, {564, 920}}, box);
  art.Shape(Rect(170, 370, 684, 110));
  art.Shape(Rect(460, 370, 104, 110));
  // The angles mirror each other, since kPi - 2.6 is about 0.54. The loops point up and outward,
  // to about {306, 236} and {718, 237}.
  art.Shape(Teardrop({512, 360}, -2.6, 240, 150));
  art.Shape(Teardrop({512, 360}, -0.54, 240, 150));
  art.Shape(Circle({512, 360}, 50));
  SmallStar(art, {130, 160}, 70);
  Sparkle(art, {880, 200}, 70);
}

void Piano(LineArt& art) {
  art.Line({{60, 920}, {964, 920}});
  art.Shape(RoundRect(140, 200, 744, 340, 30));
  art.Shape(RoundRect(200, 240, 624, 160, 16));
  art.Shape(Rect(140, 540, 744, 200));
  // Nine lines split the 744 wide keyboard into ten white keys of 74.4.
  for (int k = 1; k < 10; ++k) art.Line({{140 + k * 74.4, 540}, {140 + k * 74.4, 740}});
  // Black keys are centred on the borders between white keys. Borders 3 and 7 are left out, which
  // gives the groups of two and three found on a real keyboard starting at C.
  for (const int k : {1, 2, 4, 5, 6, 8, 9}) art.Blot(Rect(140 + k * 74.4 - 18, 540, 36, 110));
  art.Shape(Rect(170, 740, 60, 180));
  art.Shape(Rect(794, 740, 60, 180));
  Note(art, {330, 130}, 50);
  Note(art, {600, 110}, 46);
  Note(art, {380, 310}, 46);
  Note(art, {660, 300}, 50);
}

void Playground(LineArt& art) {
  Frame(art);
  // Posts, ladder and slide take their lower ends from this value but have fixed tops, so changing
  // it stretches them rather than moving the scene.
  const double ground = 880;
  art.Line({{FrameLeft(), ground}, {FrameRight(), ground}});
  art.Shape(Band({{120, ground}, {220, 420}}, 30, 30));
  art.Shape(Band({{440, ground}, {340, 420}}, 30, 30));
  art.Shape(Band({{100, 420}, {460, 420}}, 36, 36));
  for (const double x : {220.0, 340.0}) art.Line({{x, 420}, {x, 720}});
  art.Shape(RoundRect(190, 720, 180, 30, 10));
  art.Shape(Rect(600, 480, 60, ground - 480));
  for (int k = 1; k < 5; ++k) art.Line({{600, 480 + k * 80.0}, {660, 480 + k * 80.0}});
  art.Shape(Band({{660, 470}, {760, 560}, {920, ground - 20}}, 70, 70));
  art.Shape(Rect(580, 440, 110, 40));
  Sun(art, {820, 180}, 80, 9, true);
  Cloud(art, {420, 170}, 300, 120);
  Grass(art, 80, 960, 960, 40, 7);
}

void ToyShelf(LineArt& art) {
  art.Shape(Rect(120, 120, 784, 800));
  art.Shape(Rect(160, 160, 704, 340));
  art.Shape(Rect(160, 540, 704, 340));
  // Upper shelf's floor is at y 500 and the lower one's at 880. The ball (420 + 80) and the figure
  // at the bottom (820 + 60) rest exactly on them, so a resized toy needs a new y.
  Block(art, 200, 380, 110, 0);
  Block(art, 360, 380, 110, 1);
  art.Shape(Circle({640, 420}, 80));
  art.Line(EllipseArc({640, 420}, 36, 80, -kPi, kPi));
  art.Shape(RoundRect(760, 230, 70, 270, 20));
  art.Shape(Circle({795, 230}, 40));
  Note(art, {240, 780}, 70);
  art.Shape(Ellipse({500, 820}, 120, 60));
  art.Shape(Ellipse({500, 720}, 60, 50));
  art.Shape(Circle({460, 670}, 22));
  art.Shape(Circle({540, 670}, 22));
  art.Shape(RoundRect(660, 640, 160, 240, 20));
  art.Loop(Rect(690, 680, 100, 80));
}

void MusicBand(LineArt& art) {
  Frame(art);
  // A drum, a trumpet's bell and notes in the air.
  art.Shape(Ellipse({300, 840}, 200, 60));
  const Poly body = Rect(100, 640, 400, 200);
  art.Shape(body);
  for (int k = 0; k < 4; ++k) {
    const double x0 = 100 + k * 100.0;
    art.LineWithin({{x0, 650}, {x0 + 100, 830}}, body);
    art.LineWithin({{x0 + 100, 650}, {x0, 830}}, body);
  }
  art.Shape(Ellipse({300, 640}, 200, 60));
  art.Shape(Band({{560, 640}, {760, 640}}, 44, 44, false));
  Path bell({740, 600});
  bell.QuadTo({840, 600}, {920, 480});
  bell.LineTo({920, 800});
  bell.QuadTo({840, 680}, {740, 680});
  art.Shape(bell.Points());
  // Six notes spread from x 160 to 860, alternating between y 300 and 440.
  for (int i = 0; i < 6; ++i) Note(art, {160 + i * 140.0, 300 + (i % 2) * 140.0}, 56);
  Cloud(art, {760, 160}, 280, 110);
}

void Pinwheel(LineArt& art) {
  art.Shape(Band({{512, 500}, {512, 960}}, 40, 40));
  const Vec2 c{512, 420};
  for (int i = 0; i < 4; ++i) {
    const double a = kUp + kPi * i / 2;
    // Each blade covers about 62 degrees of its 90 degree step, leaving a gap before the next.
    // Rounding pulls its inner corner about 15 away from c, well within the hub's radius of 44.
    art.Shape(Rounded({c, Polar(c, 330, a), Polar(c, 240, a + kPi / 4 + 0.3)}, 16));
  }
  art.Shape(Circle(c, 44));
  Cloud(art, {180, 860}, 240, 100);
  Cloud(art, {850, 860}, 240, 100);
}

void Sandcastle(LineArt& art) {
  art.Line(WaveLine(40, 984, 900, 14, 260));
  art.Shape(Rect(250, 560, 524, 300));
  art.Shape(Rect(330, 360, 364, 210));
  // Spacing is chosen so the last merlon ends flush with the wall: 250 + 3 * 150 + 74 is 774. The
  // upper row does the same at 694. Both rows dip 10 into the wall below.
  for (int k = 0; k < 4; ++k) art.Shape(Rect(250 + k * 150.0, 500, 74, 70));
  for (int k = 0; k < 3; ++k) art.Shape(Rect(330 + k * 145.0, 300, 74, 70));
  art.Shape(Arch(462, 700, 100, 160));
  art.Line({{512, 300}, {512, 140}});
  art.Shape({{512, 140}, {640, 180}, {512, 220}});
  art.Shape(Rounded({{760, 860}, {930, 860}, {900, 700}, {790, 700}}, 10));
  art.Shape(Band({{800, 700}, {845, 600}, {890, 700}}, 20, 20, false));
  Sun(art, {160, 160}, 70, 9, true);
}

// A tambourine: jingles round its rim and a star on its skin.
void Tambourine(LineArt& art) {
  const Vec2 c{512, 530};
  art.Shape(Circle(c, 340));
  art.Loop(Circle(c, 230));
  for (int i = 0; i < 8; ++i) {
    // The half step keeps jingles off the vertical and horizontal axes. Passing a as the rotation
    // too turns the long side outward, so a jingle covers 245 to 325 between the rings at 230 and
    // 340.
    const double a = kUp + 2 * kPi * (i + 0.5) / 8;
    art.Shape(Ellipse(Polar(c, 285, a), 40, 22, a));
  }
  art.Loop(Star(c, 130, 60, 5, kUp, 8));
  for (const Vec2 s : {Vec2{110, 110}, Vec2{914, 110}, Vec2{110, 930}, Vec2{914, 930}}) SmallStar(art, s, 52);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The drawing functions are local to this source, which makes an entry here the way
// to reach them. Entries run from Easy to Detailed.
const std::vector<PictureInfo>& ToyPictures() {
  static const std::vector<PictureInfo> kPictures = {
      {"ball", Difficulty::Easy, Ball},
      {"balloons", Difficulty::Easy, Balloons},
      {"spinning top", Difficulty::Easy, SpinningTop},
      {"yo-yo", Difficulty::Easy, YoYo},
      {"kite", Difficulty::Easy, Kite},
      {"present", Difficulty::Easy, Present},
      {"blocks", Difficulty::Easy, Blocks},
      {"pinwheel", Difficulty::Easy, Pinwheel},
      {"tambourine", Difficulty::Easy, Tambourine},
      {"drum", Difficulty::Medium, Drum},
      {"robot", Difficulty::Medium, Robot},
      {"guitar", Difficulty::Medium, Guitar},
      {"trumpet", Difficulty::Medium, Trumpet},
      {"rocking horse", Difficulty::Medium, RockingHorse},
      {"jack-in-the-box", Difficulty::Medium, JackInTheBox},
      {"xylophone", Difficulty::Detailed, Xylophone},
      {"sandcastle", Difficulty::Detailed, Sandcastle},
      {"piano", Difficulty::Detailed, Piano},
      {"playground", Difficulty::Detailed, Playground},
      {"toy shelf", Difficulty::Detailed, ToyShelf},
      {"band", Difficulty::Detailed, MusicBand},
  };
  return kPictures;
}

}  // namespace contentgen
