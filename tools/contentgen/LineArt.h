#pragma once

#include <vector>

#include "contentgen/Geometry.h"
#include "contentgen/Image.h"

namespace contentgen {

// A point inside a closed outline of a drawing, with the box that any fill started there
// must stay within when the outline is really closed.
struct RegionProbe {
  int x = 0;
  int y = 0;
  Box allowed{};
};

// A black-line drawing on a transparent square, rasterised as it is drawn. Lines are round
// capped strokes whose alpha is 255 up to half the width from the centre line and falls off
// over one pixel outside, so they keep their full width after the app binarises the alpha.
class LineArt {
 public:
  explicit LineArt(int size);

  int Size() const { return size_; }
  // Width of the following lines in pixels.
  void Pen(double width) { pen_ = width; }
  double PenWidth() const { return pen_; }

  // Draws what follows scaled about the picture's centre, mirrored left to right when asked,
  // with the centre moved to `centre`: the same drawing in another size, place or direction.
  // Line widths stay as they are. Place({Size() / 2, Size() / 2}, 1, false) undoes it.
  void Place(Vec2 centre, double scale, bool mirror = false);

  // An open line.
  void Line(const Poly& points);
  // The parts of a line that lie inside a closed outline, for stripes and patterns that
  // must end exactly on the outline.
  void LineWithin(const Poly& points, const Poly& clip, bool closed = false);
  // A closed outline; what was drawn before stays visible inside it.
  void Loop(const Poly& outline);
  // A closed outline that hides everything drawn before inside it, as a shape in front.
  void Shape(const Poly& outline);
  // Several overlapping closed outlines that hide what was drawn inside them and show as one
  // shape: the parts of each outline that lie inside another are left out.
  void Union(const std::vector<Poly>& outlines);
  // A solid black area, like a pupil or a nose.
  void Blot(const Poly& outline);
  // Hides everything drawn inside the outline without drawing its line.
  void Erase(const Poly& outline);

  // The picture: black lines with their alpha, transparent elsewhere. Enclosed gaps too
  // narrow to colour are closed in black first.
  Image Render() const;

  // Points inside the closed outlines for checking that they stay closed.
  std::vector<RegionProbe> Probes() const;

 private:
  struct Closed {
    Poly outline;
    double width;
    bool hides;
    bool contained;
    Box allowed;
  };

  Poly Map(const Poly& points) const;
  void StrokeSegment(Vec2 a, Vec2 b, double halfWidth);
  void StrokePoly(const Poly& points, bool closed);
  void FillInside(const Poly& outline, float value);
  bool Contained(const Box& box) const;
  void Record(const Poly& outline, bool hides, const Box& allowed);

  int size_;
  double pen_ = 8;
  std::vector<float> coverage_;
  Vec2 centre_;
  double scale_ = 1;
  bool mirror_ = false;
  std::vector<Closed> closed_;
};

}  // namespace contentgen
