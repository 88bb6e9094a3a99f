/*
 * Draws many-fold round mandalas as line art and lists them with a title and a difficulty. A
 * picture is one plain function that calls the Mandala helper layer by layer, broadly from the rim
 * to the middle. The helper turns counts, radii and phases into outlines about one shared centre
 * and passes them straight to the LineArt. Nothing else is remembered between layers, so the order
 * of the calls is part of each design. Draw wraps such a function in the signature that the table
 * at the end needs.
 */
#include <cmath>

#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

// Every radius below is measured from this point. The widest ring, 495, therefore spans 17 to 1007
// on both axes.
constexpr Vec2 kC{512, 512};

// Layers of a mandala around the picture centre. Layers are drawn from the back to the
// front: a later shape hides what lies inside it, so inner discs cover the petal roots.
class Mandala {
 public:
  explicit Mandala(LineArt& art) : art_(art) {}

  // A ring only adds its outline to what is there, while a disc also hides what was drawn within
  // its radius. Swapping one for the other changes which petal roots stay visible.
  void Ring(double r) { art_.Loop(Circle(kC, r)); }
  void Disc(double r) { art_.Shape(Circle(kC, r)); }
  // The roots sit on r0 and the tips end on r1, so the length passed on is the difference: 300 and
  // 470 give petals 170 long. A phase of 0.5 moves the ring into the gaps of another ring with the
  // same n.
  void Petals(int n, double r0, double r1, double width, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Shape(Petal(Polar(kC, r0, a), a, r1 - r0, width));
    }
  }
  // A petal with a smaller one drawn inside it.
  void DoublePetals(int n, double r0, double r1, double width, double phase = 0) {
    // All the outer petals go down before the first inner one. If each inner loop followed its own
    // petal, the next petal could hide part of it wherever wide petals overlap.
    Petals(n, r0, r1, width, phase);
    const double len = r1 - r0;
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      // The inner petal starts 22% along and covers 60%, which leaves 18% free at the tip. From
      // 230 to 490 the length is 260, so it runs from 287.2 to 443.2.
      art_.Loop(Petal(Polar(kC, r0 + len * 0.22, a), a, len * 0.6, width * 0.46));
    }
  }
  void RoundPetals(int n, double r0, double r1, double width, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Shape(RoundPetal(Polar(kC, r0, a), a, r1 - r0, width));
    }
  }
  void Drops(int n, double r0, double r1, double width, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Shape(Teardrop(Polar(kC, r0, a), a, r1 - r0, width));
    }
  }
  // Drops pointing inwards, their round ends on radius r1.
  void DropsIn(int n, double r0, double r1, double width, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Shape(Teardrop(Polar(kC, r1, a), a + kPi, r1 - r0, width));
    }
  }
  void Dots(int n, double r, double dotR, double phase = 0) {
    // The dots' centres lie on r, so they reach dotR to either side: 222 with 18 fills 204 to 240,
    // which fits between a ring at 190 and a disc at 255.
    for (int i = 0; i < n; ++i) art_.Shape(Circle(Polar(kC, r, Angle(i, n, phase)), dotR));
  }
  void Hearts(int n, double r, double size, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      // Point the hearts at the centre.
      art_.Shape(Rotate(Heart(Polar(kC, r, a), size), Polar(kC, r, a), a - kPi / 2));
    }
  }
  void ScallopRing(int n, double r, double depth, double phase = 0) {
    // One closed outline holds all n scallops, so only the first one's angle is needed. Unlike the
    // loops above, this divides by n even when n is 0, so n must be positive.
    art_.Shape(Scallops(kC, r, depth, n, Angle(0, n, phase)));
  }
  void ScallopLoop(int n, double r, double depth, double phase = 0) {
    art_.Loop(Scallops(kC, r, depth, n, Angle(0, n, phase)));
  }
  void Zig(int n, double r0, double r1, double phase = 0) { art_.Shape(ZigZag(kC, r0, r1, n, Angle(0, n, phase))); }
  void Wavy(int waves, double r, double amp) { art_.Loop(WavyRing(kC, r, amp, waves)); }
  void Spokes(int n, double r0, double r1, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Line(Segment(Polar(kC, r0, a), Polar(kC, r1, a)));
    }
  }
  void StarCentre(int n, double r0, double r1, double phase = 0) {
    // Star takes the outer radius first, hence r1 before r0. Callers still give the inner one
    // first, as for the other layers: 30 and 58 put the notches at 30 and the points at 58.
    art_.Shape(Star(kC, r1, r0, n, Angle(0, n, phase), 4));
  }
  void Pen(double w) { art_.Pen(w); }

 private:
  // The phase counts steps, not radians. With n = 8 a step is 45 degrees, so a phase of 0.5 starts
  // the ring 22.5 degrees past kUp.
  static double Angle(int i, int n, double phase) { return kUp + 2 * kPi * (i + phase) / n; }
  // Borrowed, not owned: the LineArt must outlive this helper.
  LineArt& art_;
};

void Mandala0(Mandala& m) {  // eight big petals
  m.Petals(8, 300, 470, 150, 0.5);
  m.DoublePetals(8, 230, 490, 190);
  // Reaches past 230, where the double petals start, and so covers their roots.
  m.Disc(255);
  m.Ring(190);
  m.Dots(16, 222, 18, 0.25);
  m.RoundPetals(8, 80, 180, 78, 0.5);
  m.RoundPetals(8, 80, 160, 60);
  m.Disc(85);
  m.StarCentre(8, 30, 58);
}

void Mandala1(Mandala& m) {  // six-fold flower
  m.ScallopRing(12, 430, 45, 0);
  m.Ring(395);
  m.DoublePetals(6, 150, 390, 200);
  m.Petals(6, 160, 330, 130, 0.5);
  m.Disc(160);
  m.ScallopRing(6, 110, 35, 0);
  m.Disc(70);
  m.Ring(38);
}

void Mandala2(Mandala& m) {  // twelve rays and hearts
  m.Zig(24, 420, 480, 0);
  m.Ring(385);
  m.Hearts(12, 328, 40, 0.5);
  m.Petals(12, 170, 300, 70, 0);
  m.Disc(175);
  m.Ring(140);
  m.Drops(12, 60, 132, 44, 0.5);
  m.Disc(62);
  m.Ring(28);
}

void Mandala3(Mandala& m) {  // five-fold star flower
  m.RoundPetals(5, 200, 400, 150, 0.5);
  m.DoublePetals(5, 200, 490, 230);
  m.Disc(250);
  m.Ring(205);
  m.Petals(5, 80, 180, 110);
  m.Disc(82);
  m.Ring(40);
}

void Mandala4(Mandala& m) {  // sixteen fine petals
  m.Petals(16, 330, 480, 80, 0.5);
  m.Petals(16, 300, 470, 105);
  m.Disc(320);
  // At phase 0 the scallops line up with the front row of petals; the back row stands half a step,
  // 11.25 degrees, aside.
  m.ScallopLoop(16, 270, 30, 0);
  m.Ring(235);
  m.RoundPetals(8, 110, 230, 90);
  m.RoundPetals(8, 110, 205, 64, 0.5);
  m.Disc(115);
  m.Ring(80);
  m.StarCentre(8, 24, 50);
}

void Mandala5(Mandala& m) {  // seven drops in a ring of beads
  // 28 scallops make four for each of the seven drops. A count that is not a multiple of 7 would
  // break the symmetry.
  m.ScallopRing(28, 440, 34);
  m.Ring(405);
  m.Drops(7, 170, 380, 150);
  m.RoundPetals(7, 180, 330, 90, 0.5);
  m.Disc(180);
  m.Ring(140);
  m.RoundPetals(7, 40, 132, 58, 0.5);
  m.Disc(45);
}

void Mandala6(Mandala& m) {  // ten petals and rings
  m.ScallopRing(20, 440, 36);
  m.Ring(405);
  // The spokes fill the band between the disc at 350, drawn next, and the ring at 405, so these
  // radii have to change together.
  m.Spokes(20, 350, 405, 0.5);
  m.Disc(350);
  m.DoublePetals(10, 150, 345, 120);
  m.Disc(160);
  m.ScallopRing(10, 110, 30, 0.5);
  m.Disc(75);
  m.StarCentre(10, 28, 52);
}

void Mandala7(Mandala& m) {  // nine hearts
  m.Hearts(9, 420, 62, 0);
  m.RoundPetals(9, 230, 385, 110, 0.5);
  m.Disc(240);
  m.Zig(18, 180, 220, 0);
  m.Disc(175);
  m.Petals(9, 55, 140, 70, 0);
  m.Disc(60);
  m.Ring(30);
}

void Mandala8(Mandala& m) {  // an eight-pointed sun
  m.Zig(8, 330, 485, 0);
  m.Zig(8, 300, 420, 0.5);
  m.Disc(300);
  m.Ring(250);
  m.Dots(8, 275, 17, 0.5);
  m.DoublePetals(8, 110, 250, 110);
  m.Disc(115);
  m.ScallopRing(8, 62, 24);
  m.Ring(30);
}

void Mandala9(Mandala& m) {  // twelve round petals, like a daisy
  m.Petals(12, 300, 450, 80, 0.5);
  m.RoundPetals(12, 280, 485, 120);
  m.Disc(300);
  m.Wavy(12, 255, 18);
  m.Ring(200);
  m.Drops(12, 110, 185, 50, 0);
  m.Disc(110);
  m.Dots(6, 62, 20);
  m.Ring(28);
}

void Mandala10(Mandala& m) {  // six-fold stars inside stars
  m.Zig(12, 330, 480, 0);
  m.Zig(12, 300, 410, 0.5);
  m.Ring(300);
  m.RoundPetals(6, 170, 290, 110, 0);
  m.RoundPetals(6, 170, 270, 80, 0.5);
  m.Disc(170);
  m.Petals(6, 45, 148, 100, 0);
  m.Disc(55);
}

void Mandala11(Mandala& m) {  // ocean wave rings
  m.Wavy(18, 455, 18);
  m.Wavy(18, 410, 18);
  m.Ring(368);
  m.Drops(9, 180, 345, 130, 0);
  m.Drops(9, 200, 325, 80, 0.5);
  m.Disc(185);
  m.Hearts(9, 132, 38, 0.5);
  m.Ring(82);
  m.ScallopRing(9, 40, 20);
}

void Easy0(Mandala& m) {  // six big petals
  m.Ring(490);
  m.Petals(6, 140, 470, 280);
  m.Disc(150);
  m.Ring(75);
}

void Easy1(Mandala& m) {  // eight hearts round a flower
  m.Hearts(8, 350, 100, 0.5);
  m.Disc(240);
  m.RoundPetals(8, 70, 214, 120);
  m.Disc(80);
}

void Easy2(Mandala& m) {  // a sun of twelve rays
  m.Zig(12, 300, 480);
  m.Disc(300);
  m.Ring(190);
  m.StarCentre(6, 45, 110);
}

void Easy3(Mandala& m) {  // five round petals and a star
  m.Ring(495);
  m.RoundPetals(5, 100, 465, 320, 0.5);
  m.Disc(190);
  m.StarCentre(5, 60, 150);
}

void Easy4(Mandala& m) {  // a wavy flower in rings
  m.ScallopRing(10, 400, 80);
  m.Ring(320);
  m.RoundPetals(5, 60, 300, 200);
  m.Disc(75);
}

void Medium0(Mandala& m) {  // twelve petals behind six
  m.Ring(495);
  // Half a step of twelve is 15 degrees, so these petals stand at 15, 45, 75 degrees and so on:
  // two in each gap between the six in front.
  m.Petals(12, 230, 480, 150, 0.5);
  m.DoublePetals(6, 130, 470, 260);
  m.Disc(150);
  m.Ring(85);
}

void Medium1(Mandala& m) {  // drops in a scalloped ring
  m.ScallopRing(16, 420, 60);
  m.Ring(360);
  m.Drops(8, 150, 320, 150);
  m.Disc(160);
  m.RoundPetals(8, 45, 128, 72, 0.5);
  m.Disc(52);
}

void Medium2(Mandala& m) {  // a star flower in a sun
  m.Zig(16, 390, 485);
  m.Disc(390);
  m.Ring(330);
  m.RoundPetals(8, 180, 320, 150, 0.5);
  m.Disc(180);
  m.Petals(8, 50, 170, 110);
  m.Disc(55);
}

// Makes a separate plain function for each layer function, fixed at compile time, so the table can
// name it directly. The Mandala lives only for that one call.
template <void (*Layers)(Mandala&)>
void Draw(LineArt& art) {
  Mandala m(art);
  Layers(m);
}

void Easy5(Mandala& m) {  // eight round petals in a ring
  m.Ring(480);
  m.RoundPetals(8, 150, 440, 170);
  m.Disc(160);
  m.Ring(80);
}

void Medium3(Mandala& m) {  // hearts between drops
  m.ScallopRing(12, 440, 50);
  m.Ring(380);
  m.Hearts(6, 300, 62, 0.5);
  m.Drops(6, 160, 350, 110);
  m.Disc(170);
  m.Petals(6, 60, 145, 80, 0.5);
  m.Disc(62);
  m.Ring(30);
}

}  // namespace

const std::vector<PictureInfo>& MandalaPictures() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The numbers in the function names follow neither difficulty nor position: Mandala3 is
  // among the easy ones. The layer functions are local to this file, so a new design needs an
  // entry here to be reached.
  static const std::vector<PictureInfo> kPictures = {
      {"six petals", Difficulty::Easy, Draw<Easy0>},
      {"hearts", Difficulty::Easy, Draw<Easy1>},
      {"sun", Difficulty::Easy, Draw<Easy2>},
      {"star flower", Difficulty::Easy, Draw<Easy3>},
      {"wavy flower", Difficulty::Easy, Draw<Easy4>},
      {"five-fold star", Difficulty::Easy, Draw<Mandala3>},
      {"round petals", Difficulty::Easy, Draw<Easy5>},
      {"rays and hearts", Difficulty::Medium, Draw<Mandala2>},
      {"twelve petals", Difficulty::Medium, Draw<Medium0>},
      {"drops", Difficulty::Medium, Draw<Medium1>},
      {"star in a sun", Difficulty::Medium, Draw<Medium2>},
      {"ten petals", Difficulty::Medium, Draw<Mandala6>},
      {"stars in stars", Difficulty::Medium, Draw<Mandala10>},
      {"hearts and drops", Difficulty::Medium, Draw<Medium3>},
      {"eight petals", Difficulty::Detailed, Draw<Mandala0>},
      {"six-fold flower", Difficulty::Detailed, Draw<Mandala1>},
      {"sixteen petals", Difficulty::Detailed, Draw<Mandala4>},
      {"seven drops", Difficulty::Detailed, Draw<Mandala5>},
      {"nine hearts", Difficulty::Detailed, Draw<Mandala7>},
      {"eight-pointed sun", Difficulty::Detailed, Draw<Mandala8>},
      {"daisy mandala", Difficulty::Detailed, Draw<Mandala9>},
      {"ocean waves", Difficulty::Detailed, Draw<Mandala11>},
  };
  return kPictures;
}

}  // namespace contentgen
