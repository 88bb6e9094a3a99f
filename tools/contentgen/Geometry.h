#pragma once

#include <numbers>
#include <vector>

namespace contentgen {

// Picture coordinates: x to the right, y downwards, as in the image rows. Angles are in
// radians and turn clockwise on screen; 0 points right, -pi/2 points up.
struct Vec2 {
  double x = 0;
  double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }

double Length(Vec2 v);
Vec2 Lerp(Vec2 a, Vec2 b, double t);
// The point at distance r from c in direction angle.
Vec2 Polar(Vec2 c, double r, double angle);

using Poly = std::vector<Vec2>;

constexpr double kPi = std::numbers::pi;
constexpr double kUp = -kPi / 2;

// Closed outlines (the last point connects back to the first).
Poly Circle(Vec2 c, double r);
Poly Ellipse(Vec2 c, double rx, double ry, double rotation = 0);
Poly Rect(double x, double y, double w, double h);
Poly RoundRect(double x, double y, double w, double h, double r);
Poly RegularPolygon(Vec2 c, double r, int sides, double rotation = kUp);
// A star with n points alternating between rOuter and rInner; rounding > 0 rounds the
// corners with that radius.
Poly Star(Vec2 c, double rOuter, double rInner, int points, double rotation = kUp, double rounding = 0);
Poly Heart(Vec2 c, double size);
// Pointed petal from base, extending length along angle, at most width wide.
Poly Petal(Vec2 base, double angle, double length, double width);
// Petal with a round tip, like a daisy petal.
Poly RoundPetal(Vec2 base, double angle, double length, double width);
// Drop with its round end at base and its point length away along angle.
Poly Teardrop(Vec2 base, double angle, double length, double width);
// Closed ring of n outward bumps (scallops) between radius r and r + depth.
Poly Scallops(Vec2 c, double r, double depth, int n, double rotation = 0);
// Closed star-like ring zig-zagging between r0 and r1.
Poly ZigZag(Vec2 c, double r0, double r1, int n, double rotation = 0);
// A wavy closed ring around radius r with amplitude a.
Poly WavyRing(Vec2 c, double r, double a, int waves, double rotation = 0);

// The polygon with each corner replaced by an arc of radius r.
Poly Rounded(const Poly& corners, double r);
// A disc with a wedge cut out, its point at `depth` from the centre, like an open claw.
Poly Pacman(Vec2 c, double r, double mouthAngle, double mouthWidth, double depth = 0);
// Where a ray from inside a closed outline first leaves it.
Vec2 RayToOutline(const Poly& outline, Vec2 from, double angle);

// A closed band along an open line, w0 wide at its start and w1 at its end, with round ends.
Poly Band(const Poly& line, double w0, double w1, bool roundEnds = true);

// Open curves.
Poly Arc(Vec2 c, double r, double a0, double a1);
Poly EllipseArc(Vec2 c, double rx, double ry, double a0, double a1, double rotation = 0);
Poly Segment(Vec2 a, Vec2 b);

// Builds outlines from lines and Bezier curves.
class Path {
 public:
  explicit Path(Vec2 start) { points_.push_back(start); }
  Path& LineTo(Vec2 p);
  Path& QuadTo(Vec2 c, Vec2 p);
  Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  Path& ArcTo(Vec2 centre, double r, double a0, double a1);
  Path& Append(const Poly& points);
  const Poly& Points() const { return points_; }
  Vec2 Last() const { return points_.back(); }
  // The points plus their mirror image about the vertical line x = axis, in reverse, so a
  // right half drawn from top to bottom becomes a closed symmetric outline.
  Poly Mirrored(double axis) const;

 private:
  Poly points_;
};

Poly Translate(Poly p, Vec2 d);
Poly Rotate(Poly p, Vec2 centre, double angle);
Poly Scale(Poly p, Vec2 centre, double sx, double sy);
Poly MirrorX(Poly p, double axis);
Poly Reversed(Poly p);

bool Inside(const Poly& closed, Vec2 p);
// Distance from p to the outline (closed adds the last edge).
double DistanceToOutline(const Poly& outline, bool closed, Vec2 p);
double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);

struct Box {
  double x0, y0, x1, y1;
};
Box Bounds(const Poly& p);

}  // namespace contentgen
