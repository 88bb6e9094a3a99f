#include <cmath>

#include "contentgen/Drawings.h"

namespace contentgen {

namespace {

constexpr Vec2 kC{512, 512};

// Layers of a mandala around the picture centre. Layers are drawn from the back to the
// front: a later shape hides what lies inside it, so inner discs cover the petal roots.
class Mandala {
 public:
  explicit Mandala(LineArt& art) : art_(art) {}

  void Ring(double r) { art_.Loop(Circle(kC, r)); }
  void Disc(double r) { art_.Shape(Circle(kC, r)); }
  void Petals(int n, double r0, double r1, double width, double phase = 0) {
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
      art_.Shape(Petal(Polar(kC, r0, a), a, r1 - r0, width));
    }
  }
  // A petal with a smaller one drawn inside it.
  void DoublePetals(int n, double r0, double r1, double width, double phase = 0) {
    Petals(n, r0, r1, width, phase);
    const double len = r1 - r0;
    for (int i = 0; i < n; ++i) {
      const double a = Angle(i, n, phase);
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
    art_.Shape(Star(kC, r1, r0, n, Angle(0, n, phase), 4));
  }
  void Pen(double w) { art_.Pen(w); }

 private:
  static double Angle(int i, int n, double phase) { return kUp + 2 * kPi * (i + phase) / n; }
  LineArt& art_;
};

void Mandala0(Mandala& m) {  // eight big petals
  m.Petals(8, 300, 470, 150, 0.5);
  m.DoublePetals(8, 230, 490, 190);
  m.Disc(250);
  m.Ring(205);
  m.Dots(16, 228, 11, 0.25);
  m.RoundPetals(8, 80, 190, 78, 0.5);
  m.RoundPetals(8, 80, 170, 60);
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
  m.Hearts(12, 330, 38, 0.5);
  m.Petals(12, 170, 300, 70, 0);
  m.Disc(175);
  m.Ring(140);
  m.Drops(12, 60, 135, 44, 0.5);
  m.Disc(62);
  m.Ring(28);
}

void Mandala3(Mandala& m) {  // five-fold star flower
  m.RoundPetals(10, 260, 480, 120, 0.5);
  m.DoublePetals(5, 200, 480, 230);
  m.Disc(260);
  m.Wavy(15, 225, 12);
  m.Petals(5, 60, 200, 120);
  m.Petals(5, 80, 175, 70, 0.5);
  m.Disc(70);
  m.StarCentre(5, 22, 48);
}

void Mandala4(Mandala& m) {  // sixteen fine petals
  m.Petals(16, 330, 480, 80, 0.5);
  m.Petals(16, 300, 470, 105);
  m.Disc(320);
  m.ScallopLoop(16, 270, 30, 0);
  m.Ring(235);
  m.RoundPetals(8, 110, 230, 90);
  m.RoundPetals(8, 110, 205, 64, 0.5);
  m.Disc(115);
  m.Ring(80);
  m.StarCentre(8, 24, 50);
}

void Mandala5(Mandala& m) {  // seven drops
  m.Dots(14, 445, 28, 0.5);
  m.Drops(7, 170, 470, 150);
  m.DropsIn(7, 200, 400, 90, 0.5);
  m.Disc(180);
  m.Ring(140);
  m.RoundPetals(7, 40, 135, 58, 0.5);
  m.Disc(45);
}

void Mandala6(Mandala& m) {  // ten petals and rings
  m.ScallopRing(20, 440, 36);
  m.Ring(405);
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
  m.Zig(18, 175, 215, 0);
  m.Disc(170);
  m.Petals(9, 55, 160, 70, 0);
  m.Disc(60);
  m.Ring(30);
}

void Mandala8(Mandala& m) {  // four big and four small, like a compass
  m.Petals(4, 150, 480, 220, 0.5);
  m.DoublePetals(4, 120, 490, 260);
  m.Ring(300);
  m.Dots(8, 360, 34, 0.25);
  m.Disc(170);
  m.RoundPetals(8, 60, 160, 70);
  m.Disc(65);
  m.StarCentre(4, 20, 45, 0.5);
}

void Mandala9(Mandala& m) {  // twelve round petals, like a daisy
  m.RoundPetals(24, 300, 470, 90, 0.5);
  m.RoundPetals(12, 280, 485, 120);
  m.Disc(300);
  m.Wavy(12, 255, 18);
  m.Ring(200);
  m.Drops(12, 110, 195, 44, 0);
  m.Disc(110);
  m.Dots(6, 60, 18);
  m.Ring(30);
}

void Mandala10(Mandala& m) {  // six-fold stars inside stars
  m.Zig(6, 300, 480, 0);
  m.Zig(6, 250, 420, 0.5);
  m.Ring(250);
  m.Zig(12, 175, 235, 0);
  m.Disc(170);
  m.Petals(6, 45, 165, 100, 0);
  m.Disc(55);
}

void Mandala11(Mandala& m) {  // ocean wave rings
  m.Wavy(18, 450, 22);
  m.Wavy(18, 385, 22);
  m.Dots(18, 418, 13, 0);
  m.Drops(9, 180, 350, 110, 0);
  m.Drops(9, 200, 330, 70, 0.5);
  m.Disc(185);
  m.Hearts(9, 130, 24, 0.5);
  m.Ring(90);
  m.ScallopRing(9, 45, 22);
}

}  // namespace

int MandalaCount() { return 12; }

void DrawMandala(LineArt& art, int index) {
  Mandala m(art);
  m.Pen(8);
  switch (index) {
    case 0: Mandala0(m); break;
    case 1: Mandala1(m); break;
    case 2: Mandala2(m); break;
    case 3: Mandala3(m); break;
    case 4: Mandala4(m); break;
    case 5: Mandala5(m); break;
    case 6: Mandala6(m); break;
    case 7: Mandala7(m); break;
    case 8: Mandala8(m); break;
    case 9: Mandala9(m); break;
    case 10: Mandala10(m); break;
    default: Mandala11(m); break;
  }
}

}  // namespace contentgen
