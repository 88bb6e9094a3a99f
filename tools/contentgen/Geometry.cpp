/*
 * Builds plane outlines as lists of points and measures them. Curves are sampled through StepsFor,
 * so their smoothness follows from one step length, and Path grows a list from its last point for
 * shapes made of several curves. Closed outlines leave the edge from last point back to first
 * implied, whereas arcs include both ends. Petals and teardrops are built along the x axis at the
 * origin, then rotated and moved into place. Angles are in radians, and the functions share no
 * changeable state.
 */
#include "contentgen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// Curves are cut into pieces about this long, well below the line width.
constexpr double kStep = 3.0;

// The minimum of 8 keeps tiny curves round: a length of 10 would need 4 pieces and gets 8, while
// 100 gets 34.
int StepsFor(double length) { return std::max(8, static_cast<int>(std::ceil(length / kStep))); }

}  // namespace

double Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 Lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Vec2 Polar(Vec2 c, double r, double angle) { return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

Poly Circle(Vec2 c, double r) { return Ellipse(c, r, r); }

Poly Ellipse(Vec2 c, double rx, double ry, double rotation) {
  // Using the larger radius overestimates the perimeter, so pieces come out at or below the step
  // length. A circle of radius 100 gets 210 points.
  const int n = StepsFor(2 * kPi * std::max(rx, ry));
  Poly p;
  p.reserve(static_cast<std::size_t>(n));
  const double cr = std::cos(rotation), sr = std::sin(rotation);
  // Stops before the full turn, so the first point isn't repeated at the end.
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double x = rx * std::cos(a), y = ry * std::sin(a);
    p.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
  }
  return p;
}

Poly Rect(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Poly RoundRect(double x, double y, double w, double h, double r) {
  // The radius is limited to half the shorter side, or opposite corner arcs would overlap. A 60 by
  // 20 box asked for 15 gets 10.
  r = std::min({r, w / 2, h / 2});
  Path path({x + r, y});
  path.LineTo({x + w - r, y});
  path.ArcTo({x + w - r, y + r}, r, -kPi / 2, 0);
  path.LineTo({x + w, y + h - r});
  path.ArcTo({x + w - r, y + h - r}, r, 0, kPi / 2);
  path.LineTo({x + r, y + h});
  path.ArcTo({x + r, y + h - r}, r, kPi / 2, kPi);
  path.LineTo({x, y + r});
  path.ArcTo({x + r, y + r}, r, kPi, 1.5 * kPi);
  Poly p = path.Points();
  // The last arc ends where the path began, so its final point is dropped.
  p.pop_back();
  return p;
}

Poly RegularPolygon(Vec2 c, double r, int sides, double rotation) {
  Poly p;
  for (int i = 0; i < sides; ++i) p.push_back(Polar(c, r, rotation + 2 * kPi * i / sides));
  return p;
}

namespace {

// Replaces each corner of a closed polygon with a circular arc of radius r.
Poly RoundCorners(const Poly& corners, double r) {
  Poly out;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
    Vec2 d0 = prev - cur, d1 = next - cur;
    const double l0 = Length(d0), l1 = Length(d1);
    // Both sides become unit vectors, so neighbouring corners must not coincide. A corner must
    // also turn, as on a straight one d0 and d1 cancel and leave no bisector.
    d0 = d0 * (1 / l0);
    d1 = d1 * (1 / l1);
    // Rounding can push the product slightly past 1, for which acos would return NaN.
    const double cosA = std::clamp(d0.x * d1.x + d0.y * d1.y, -1.0, 1.0);
    const double half = std::acos(cosA) / 2;
    // cut is the distance from the corner to where the arc touches each side. Limiting it to 45%
    // of a side leaves room for the arc at the other end, and the radius is then recomputed so the
    // arc stays tangent. A right angle with r 40 and sides of 60 gives a cut of 27 and a radius of
    // 27.
    double cut = r / std::tan(half);
    cut = std::min({cut, l0 * 0.45, l1 * 0.45});
    const double rr = cut * std::tan(half);
    const Vec2 a = cur + d0 * cut, b = cur + d1 * cut;
    Vec2 bis = d0 + d1;
    bis = bis * (1 / Length(bis));
    const Vec2 centre = cur + bis * (rr / std::sin(half));
    double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
    double a1 = std::atan2(b.y - centre.y, b.x - centre.x);
    // The difference can cross the jump in atan2, so it is wrapped to the short way round: from
    // 170 to -170 degrees gives -340, which becomes 20. The sign lets inward corners bend the
    // other way.
    double sweep = a1 - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    const int steps = std::max(3, static_cast<int>(std::ceil(std::fabs(sweep) * rr / kStep)));
    for (int k = 0; k <= steps; ++k) out.push_back(Polar(centre, rr, a0 + sweep * k / steps));
  }
  return out;
}

}  // namespace

Poly Rounded(const Poly& corners, double r) { return RoundCorners(corners, r); }

Poly Pacman(Vec2 c, double r, double mouthAngle, double mouthWidth, double depth) {
  // The arc takes the long way round, starting half a mouth after mouthAngle and ending half a
  // mouth before it. The added point at depth forms the mouth's inner corner, at the centre when
  // depth is 0.
  const double a0 = mouthAngle + mouthWidth / 2, a1 = mouthAngle + 2 * kPi - mouthWidth / 2;
  Poly p = Arc(c, r, a0, a1);
  p.push_back(Polar(c, depth, mouthAngle));
  return p;
}

// Doubles hi until it leaves the outline, then halves the interval 50 times. A hit at 100 is
// searched between 0 and 128. The start has to be inside, and on an outline the ray crosses
// repeatedly the result is one of the crossings, not necessarily the nearest.
Vec2 RayToOutline(const Poly& outline, Vec2 from, double angle) {
  double lo = 0, hi = 1;
  while (Inside(outline, Polar(from, hi, angle)) && hi < 1e5) hi *= 2;
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    (Inside(outline, Polar(from, mid, angle)) ? lo : hi) = mid;
  }
  return Polar(from, lo, angle);
}

Poly Star(Vec2 c, double rOuter, double rInner, int points, double rotation, double rounding) {
  Poly p;
  // Even points are tips and odd ones notches, so 5 points give 10 corners 36 degrees apart.
  // Rounding applies to both kinds.
  for (int i = 0; i < 2 * points; ++i)
    p.push_back(Polar(c, i % 2 == 0 ? rOuter : rInner, rotation + kPi * i / points));
  return rounding > 0 ? RoundCorners(p, rounding) : p;
}

Poly Heart(Vec2 c, double s) {
  // Two lobes and a point, as cubic curves; s is about the half width.
  Path path({c.x, c.y - 0.45 * s});
  // Traces the right half from the notch to the lower tip. Both lie on c.x, as Mirrored needs.
  path.CubicTo({c.x + 0.15 * s, c.y - 1.05 * s}, {c.x + 1.1 * s, c.y - 0.95 * s}, {c.x + 1.0 * s, c.y - 0.2 * s});
  path.CubicTo({c.x + 0.95 * s, c.y + 0.3 * s}, {c.x + 0.35 * s, c.y + 0.65 * s}, {c.x, c.y + 1.0 * s});
  return path.Mirrored(c.x);
}

Poly Petal(Vec2 base, double angle, double length, double width) {
  Path path({0, 0});
  // The curve doesn't reach its control points, so the petal is about 0.88 of width across: 40 for
  // a width of 46.
  path.CubicTo({length * 0.25, width * 0.62}, {length * 0.7, width * 0.55}, {length, 0});
  path.CubicTo({length * 0.7, -width * 0.55}, {length * 0.25, -width * 0.62}, {0, 0});
  Poly p = path.Points();
  p.pop_back();
  return Translate(Rotate(p, {0, 0}, angle), base);
}

Poly RoundPetal(Vec2 base, double angle, double length, double width) {
  const double r = width / 2;
  Path path({0, 0});
  path.CubicTo({length * 0.15, r * 0.9}, {length * 0.4, r}, {length - r, r});
  // Sweeps through angle 0, so the round end reaches exactly length.
  path.ArcTo({length - r, 0}, r, kPi / 2, -kPi / 2);
  path.CubicTo({length * 0.4, -r}, {length * 0.15, -r * 0.9}, {0, 0});
  Poly p = path.Points();
  p.pop_back();
  return Translate(Rotate(p, {0, 0}, angle), base);
}

Poly Teardrop(Vec2 base, double angle, double length, double width) {
  const double r = width / 2;
  // Starts at the sharp tip and runs back to a circle of radius r. The arc passes through the
  // origin, so base lies on the round end and the tip is length away.
  Path path({length, 0});
  path.CubicTo({length * 0.6, r * 0.35}, {r * 1.4, r}, {r, r});
  path.ArcTo({r, 0}, r, kPi / 2, 1.5 * kPi);
  path.CubicTo({r * 1.4, -r}, {length * 0.6, -r * 0.35}, {length, 0});
  Poly p = path.Points();
  p.pop_back();
  return Translate(Rotate(p, {0, 0}, angle), base);
}

Poly Scallops(Vec2 c, double r, double depth, int n, double rotation) {
  Poly p;
  // Points per scallop, with the extra 2 * depth allowing for the climb and descent.
  const int per = StepsFor(2 * kPi * (r + depth) / n + 2 * depth);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < per; ++k) {
      const double t = static_cast<double>(k) / per;
      const double a = rotation + 2 * kPi * (i + t) / n;
      // The half sine returns to r at both ends of a scallop, so neighbours meet there, and it
      // peaks at r + depth halfway.
      p.push_back(Polar(c, r + depth * std::sin(kPi * t), a));
    }
  return p;
}

Poly ZigZag(Vec2 c, double r0, double r1, int n, double rotation) {
  Poly p;
  // Starts on the r1 radius at rotation and alternates with r0, giving n teeth.
  for (int i = 0; i < 2 * n; ++i) p.push_back(Polar(c, i % 2 == 0 ? r1 : r0, rotation + kPi * i / n));
  return p;
}

Poly WavyRing(Vec2 c, double r, double a, int waves, double rotation) {
  // The factor 1.3 adds points for the longer, wavy outline. As waves is a whole number, the ring
  // closes without a step.
  const int n = StepsFor(2 * kPi * (r + a) * 1.3);
  Poly p;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    p.push_back(Polar(c, r + a * std::cos(waves * t), rotation + t));
  }
  return p;
}

// Walks the line once, offsetting each point to both sides, then joins the left side to the
// reversed right side. Width changes with distance travelled, not with point index, so uneven
// spacing doesn't distort the taper. The line must hold at least one point.
Poly Band(const Poly& line, double w0, double w1, bool roundEnds) {
  const std::size_t n = line.size();
  std::vector<double> along(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Length(line[i] - line[i - 1]);
  const double total = std::max(1e-9, along[n - 1]);
  Poly left, right;
  for (std::size_t i = 0; i < n; ++i) {
    // Inner points take their direction from both neighbours, end points from one. The offset
    // isn't lengthened at bends, so a right angle narrows the band there to about 0.71 of its
    // width.
    const Vec2 d = line[std::min(i + 1, n - 1)] - line[i == 0 ? 0 : i - 1];
    const double l = std::max(1e-9, Length(d));
    const Vec2 normal{-d.y / l, d.x / l};
    const double hw = (w0 + (w1 - w0) * along[i] / total) / 2;
    left.push_back(line[i] + normal * hw);
    right.push_back(line[i] - normal * hw);
  }
  Poly out = left;
  auto cap = [&](Vec2 centre, Vec2 from, double hw) {
    if (!roundEnds || hw <= 0) return;
    const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
    // Turning by -kPi from the given side bulges the cap away from the line at both ends. The
    // arc's first and last points are skipped because the sides already hold them.
    const Poly arc = Arc(centre, hw, a0, a0 - kPi);
    out.insert(out.end(), arc.begin() + 1, arc.end() - 1);
  };
  cap(line[n - 1], left[n - 1], w1 / 2);
  for (std::size_t i = n; i-- > 0;) out.push_back(right[i]);
  cap(line[0], right[0], w0 / 2);
  return out;
}

Poly Arc(Vec2 c, double r, double a0, double a1) { return EllipseArc(c, r, r, a0, a1); }

Poly EllipseArc(Vec2 c, double rx, double ry, double a0, double a1, double rotation) {
  // fabs allows a1 below a0, which runs the arc backwards. The loop includes both ends, so a full
  // turn repeats its first point, unlike Ellipse.
  const int n = StepsFor(std::fabs(a1 - a0) * std::max(rx, ry));
  const double cr = std::cos(rotation), sr = std::sin(rotation);
  Poly p;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const double x = rx * std::cos(a), y = ry * std::sin(a);
    p.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
  }
  return p;
}

Poly Segment(Vec2 a, Vec2 b) { return {a, b}; }

Path& Path::LineTo(Vec2 p) {
  points_.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vec2 c, Vec2 p) {
  const Vec2 p0 = points_.back();
  // The path through the control point is at least as long as the curve, so this doesn't
  // undercount. The loop starts at 1 because p0 is already in the path.
  const int n = StepsFor(Length(c - p0) + Length(p - c));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    points_.push_back(Lerp(Lerp(p0, c, t), Lerp(c, p, t), t));
  }
  return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  const Vec2 p0 = points_.back();
  const int n = StepsFor(Length(c1 - p0) + Length(c2 - c1) + Length(p - c2));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1 - t;
    points_.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Vec2 centre, double r, double a0, double a1) {
  const Poly arc = Arc(centre, r, a0, a1);
  // The arc's own start is added too. If the path ends elsewhere, a straight piece joins them; if
  // it ends there, the point appears twice.
  points_.insert(points_.end(), arc.begin(), arc.end());
  return *this;
}

Path& Path::Append(const Poly& points) {
  points_.insert(points_.end(), points.begin(), points.end());
  return *this;
}

Poly Path::Mirrored(double axis) const {
  Poly p = points_;
  // Walks back from the second last point to the second, skipping both ends because they should
  // lie on the axis. Of five points, numbers 3, 2 and 1 are reflected.
  for (std::size_t i = points_.size() - 1; i-- > 1;) p.push_back({2 * axis - points_[i].x, points_[i].y});
  return p;
}

Poly Translate(Poly p, Vec2 d) {
  for (Vec2& v : p) v = v + d;
  return p;
}

Poly Rotate(Poly p, Vec2 c, double angle) {
  const double cr = std::cos(angle), sr = std::sin(angle);
  for (Vec2& v : p) {
    const Vec2 d = v - c;
    v = {c.x + d.x * cr - d.y * sr, c.y + d.x * sr + d.y * cr};
  }
  return p;
}

Poly Scale(Poly p, Vec2 c, double sx, double sy) {
  for (Vec2& v : p) v = {c.x + (v.x - c.x) * sx, c.y + (v.y - c.y) * sy};
  return p;
}

Poly MirrorX(Poly p, double axis) {
  // Reflection keeps the point order, so the outline's direction of travel is reversed.
  for (Vec2& v : p) v.x = 2 * axis - v.x;
  return p;
}

Poly Reversed(Poly p) {
  std::reverse(p.begin(), p.end());
  return p;
}

bool Inside(const Poly& poly, Vec2 p) {
  bool in = false;
  const std::size_t n = poly.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // Counts edges crossed to the right of p, an odd count meaning inside. Comparing with > on
    // both ends counts a shared corner once and skips level edges, which also keeps the divisor
    // from being zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  double t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
  // Clamping keeps the nearest point on the segment. From {0, 0} to {10, 0}, the point {13, 4}
  // gives t 1.3, which becomes 1, and a distance of 5. With equal ends t is 0 and the result is
  // the distance to a.
  t = std::clamp(t, 0.0, 1.0);
  return Length(p - (a + ab * t));
}

double DistanceToOutline(const Poly& outline, bool closed, Vec2 p) {
  double best = 1e30;
  const std::size_t n = outline.size();
  if (n == 1) return Length(p - outline[0]);
  for (std::size_t i = 0; i + 1 < n; ++i) best = std::min(best, DistanceToSegment(p, outline[i], outline[i + 1]));
  // Two points have no separate closing edge, hence n > 2. An empty outline yields 1e30.
  if (closed && n > 2) best = std::min(best, DistanceToSegment(p, outline[n - 1], outline[0]));
  return best;
}

Box Bounds(const Poly& p) {
  // Starts inside out so the first point sets all four sides. With no points it stays that way, x0
  // above x1.
  Box b{1e30, 1e30, -1e30, -1e30};
  for (const Vec2& v : p) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

}  // namespace contentgen
