/*
 * Lines and areas are drawn straight into a grid of line coverage, so a later call can add to or
 * wipe what earlier ones left. Outlines pass through the current placement first, and the closed
 * ones are also kept in drawing order with the pen they were drawn with. Rendering copies the grid
 * to 8-bit alpha and inks background regions that are too narrow, or that would show as extra
 * specks at the paint screen's size. The kept outlines then supply test points from which a fill
 * should stay inside its shape.
 */
#include "contentgen/LineArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "contentgen/Regions.h"

namespace contentgen {

namespace {

// Gaps that a fill bucket could hardly hit: enclosed background whose widest point is
// narrower than twice this many pixels becomes part of the line.
constexpr int kMinInradius = 5;
// Long segments are split so their bounding boxes stay small.
constexpr double kMaxPiece = 12.0;
// The smallest size the paint screen shows a picture at, and the largest speck that shrinking
// it to that size may close off (in pixels at that size) which is inked on the page instead.
constexpr int kScreenSize = 584;
constexpr int kMaxSpeck = 400;

// The pixels of a line drawing's alpha that are background, not line.
std::vector<bool> Background(const std::vector<std::uint8_t>& alpha) {
  std::vector<bool> open(alpha.size());
  for (std::size_t i = 0; i < alpha.size(); ++i) open[i] = alpha[i] < kLineAlpha;
  return open;
}

// Source pixels [first, last) that destination pixel d covers when n pixels shrink to size,
// and the share of each.
struct Span {
  // With n = 876 and size = 584 the step is 1.5, so pixel 1 has a = 1.5, b = 3, first = 1 and last
  // = 3: it takes half of source pixel 1 and all of pixel 2.
  int first;
  int last;
  double a;
  double b;
};
std::vector<Span> Spans(int n, int size) {
  std::vector<Span> spans;
  const double step = static_cast<double>(n) / size;
  for (int d = 0; d < size; ++d) {
    const double a = d * step, b = (d + 1) * step;
    // The cap at n matters for the last span, whose end can round to just above n and would then
    // reach one pixel past the row.
    spans.push_back({static_cast<int>(a), std::min(n, static_cast<int>(std::ceil(b))), a, b});
  }
  return spans;
}

// Shrinking by area averaging makes lines that nearly touch meet, which closes off specks of
// background that the page does not have as regions. Those specks are inked on the page, so the
// picture shows the same regions at the screen's size as in the file. Returns false when there
// were none.
bool InkScreenSpecks(std::vector<std::uint8_t>& alpha, int n) {
  const int m = kScreenSize;
  const std::vector<Span> spans = Spans(n, m);
  const double step = static_cast<double>(n) / m;
  // The average is taken in two passes, first along x into n rows of m values, then along y, which
  // costs far less than summing a whole square for each screen pixel.
  std::vector<double> rows(static_cast<std::size_t>(n) * m, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < m; ++x) {
      const Span& s = spans[static_cast<std::size_t>(x)];
      double sum = 0;
      for (int k = s.first; k < s.last; ++k)
        sum += (std::min<double>(s.b, k + 1) - std::max<double>(s.a, k)) * alpha[static_cast<std::size_t>(y) * n + k];
      rows[static_cast<std::size_t>(y) * m + x] = sum / step;
    }
  std::vector<bool> shownOpen(static_cast<std::size_t>(m) * m);
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      const Span& s = spans[static_cast<std::size_t>(y)];
      double sum = 0;
      for (int k = s.first; k < s.last; ++k)
        sum += (std::min<double>(s.b, k + 1) - std::max<double>(s.a, k)) * rows[static_cast<std::size_t>(k) * m + x];
      // The shrunk picture is cut at the same alpha as the page, so the two labellings below can
      // be compared.
      shownOpen[static_cast<std::size_t>(y) * m + x] = sum / step < kLineAlpha;
    }
  const auto [page, pageSizes] = LabelEnclosed(Background(alpha), n, n);
  const auto [shown, shownSizes] = LabelEnclosed(shownOpen, m, m);
  // Each shown region belongs to the page region under most of its pixels; of several that
  // belong to one page region, the biggest is that region and the rest are specks.
  const std::size_t regions = shownSizes.size();
  std::vector<std::vector<int>> votes(regions);
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      const int r = shown[static_cast<std::size_t>(y) * m + x];
      if (r == 0) continue;
      // The centre of the screen pixel in page pixels, in whole numbers: for n = 876, x = 1 gives
      // 3 * 876 / 1168 = 2. The result stays below n even for the last pixel.
      const int px = (2 * x + 1) * n / (2 * m), py = (2 * y + 1) * n / (2 * m);
      votes[static_cast<std::size_t>(r)].push_back(page[static_cast<std::size_t>(py) * n + px]);
    }
  std::vector<int> owner(regions, 0), biggest(pageSizes.size(), 0);
  for (std::size_t r = 1; r < regions; ++r) {
    std::vector<int>& v = votes[r];
    // Sorting puts equal votes side by side, so the run lengths below are the counts.
    std::sort(v.begin(), v.end());
    int best = 0, bestCount = 0;
    for (std::size_t i = 0; i < v.size();) {
      std::size_t j = i;
      while (j < v.size() && v[j] == v[i]) ++j;
      // Votes for 0, which is no enclosed page region, don't count. A shown region with no other
      // votes keeps owner 0 and is a speck whenever it is small enough. On a tie the lower label
      // wins.
      if (v[i] != 0 && static_cast<int>(j - i) > bestCount) best = v[i], bestCount = static_cast<int>(j - i);
      i = j;
    }
    owner[r] = best;
    if (best != 0 && shownSizes[r] > shownSizes[static_cast<std::size_t>(biggest[static_cast<std::size_t>(best)])])
      biggest[static_cast<std::size_t>(best)] = static_cast<int>(r);
  }
  bool inked = false;
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      const auto r = static_cast<std::size_t>(shown[static_cast<std::size_t>(y) * m + x]);
      if (r == 0 || shownSizes[r] > kMaxSpeck) continue;
      // The main part of a page region is kept however small it is, otherwise a small region of
      // the drawing would vanish altogether.
      if (owner[r] != 0 && biggest[static_cast<std::size_t>(owner[r])] == static_cast<int>(r)) continue;
      const Span& sx = spans[static_cast<std::size_t>(x)];
      const Span& sy = spans[static_cast<std::size_t>(y)];
      // Every page pixel that the screen pixel touches is inked, even one it covers only in part,
      // so that its average really becomes solid line.
      for (int yy = sy.first; yy < sy.last; ++yy)
        for (int xx = sx.first; xx < sx.last; ++xx) alpha[static_cast<std::size_t>(yy) * n + xx] = 255;
      inked = true;
    }
  return inked;
}

// Enclosed background whose widest point is narrower than 2 * kMinInradius becomes line.
void CloseNarrowRegions(std::vector<std::uint8_t>& alpha, int n) {
  const std::size_t count = alpha.size();
  // Chamfer distance (3-4 metric, in thirds of a pixel) from each background pixel to the line.
  constexpr int kFar = 1 << 28;
  // Two sweeps over the picture settle the distances. kFar is far above any real distance, yet low
  // enough that adding a step cost cannot overflow an int.
  std::vector<int> dist(count);
  for (std::size_t i = 0; i < count; ++i) dist[i] = alpha[i] >= kLineAlpha ? 0 : kFar;
  auto relax = [&](int x, int y, int dx, int dy, int cost) {
    const int nx = x + dx, ny = y + dy;
    // Neighbours off the picture are skipped, so the picture's edge does not count as line.
    if (nx < 0 || ny < 0 || nx >= n || ny >= n) return;
    int& d = dist[static_cast<std::size_t>(y) * n + x];
    d = std::min(d, dist[static_cast<std::size_t>(ny) * n + nx] + cost);
  };
  // This sweep carries distances from the left and from above, the next one from the right and
  // from below. Each reads values it has just updated, so the scan directions must match the
  // neighbours used.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      relax(x, y, -1, 0, 3);
      relax(x, y, 0, -1, 3);
      relax(x, y, -1, -1, 4);
      relax(x, y, 1, -1, 4);
    }
  for (int y = n - 1; y >= 0; --y)
    for (int x = n - 1; x >= 0; --x) {
      relax(x, y, 1, 0, 3);
      relax(x, y, 0, 1, 3);
      relax(x, y, 1, 1, 4);
      relax(x, y, -1, 1, 4);
    }

  // Background regions as the app's fill sees them (four neighbours); narrow enclosed ones
  // become line.
  const auto [region, sizes] = LabelEnclosed(Background(alpha), n, n);
  // One wide spot saves the whole region, narrow arms included, because only the largest distance
  // in it counts.
  std::vector<int> widest(sizes.size(), 0);
  for (std::size_t i = 0; i < count; ++i) {
    int& w = widest[static_cast<std::size_t>(region[i])];
    w = std::max(w, dist[i]);
  }
  // Distances are in thirds of a pixel, so the limit is 15. A long straight gap of 8 pixels peaks
  // at 4 * 3 = 12 and is inked; one of 9 pixels peaks at 15 and stays.
  for (std::size_t i = 0; i < count; ++i)
    if (region[i] != 0 && widest[static_cast<std::size_t>(region[i])] < kMinInradius * 3) alpha[i] = 255;
}

}  // namespace

LineArt::LineArt(int size)
    : size_(size), coverage_(static_cast<std::size_t>(size) * size, 0.0f), centre_{size / 2.0, size / 2.0} {}

// Replaces the earlier placement rather than adding to it, and affects only shapes drawn
// afterwards, since points are mapped when they are drawn.
void LineArt::Place(Vec2 centre, double scale, bool mirror) {
  centre_ = centre;
  scale_ = scale;
  mirror_ = mirror;
}

// With size 100, centre (30, 50), scale 0.5 and mirroring, the point (70, 70) has dx = 10 and
// lands on (20, 60). The untouched placement returns the points exactly as given.
Poly LineArt::Map(const Poly& points) const {
  const double half = size_ / 2.0;
  if (scale_ == 1 && !mirror_ && centre_.x == half && centre_.y == half) return points;
  Poly out;
  out.reserve(points.size());
  for (const Vec2& p : points) {
    const double dx = (p.x - half) * scale_;
    out.push_back({centre_.x + (mirror_ ? -dx : dx), centre_.y + (p.y - half) * scale_});
  }
  return out;
}

// Only pixels in the segment's box, widened by the half width and a margin, are visited. Equal end
// points give a round dot.
void LineArt::StrokeSegment(Vec2 a, Vec2 b, double hw) {
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 2)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 2)));
  const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 2)));
  const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 2)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double d = DistanceToSegment({x + 0.5, y + 0.5}, a, b);
      // For a pen of 8, hw is 4: coverage is 1 up to 3.5 pixels from the centre line, 0.5 at 4 and
      // 0 from 4.5.
      const double c = std::clamp(hw + 0.5 - d, 0.0, 1.0);
      float& cell = coverage_[static_cast<std::size_t>(y) * size_ + x];
      // Taking the larger value keeps joints and overlapping pieces from adding up, and a stroke
      // never lightens what is there.
      cell = std::max(cell, static_cast<float>(c));
    }
}

void LineArt::StrokePoly(const Poly& points, bool closed) {
  const double hw = pen_ / 2;
  const std::size_t n = points.size();
  if (n == 1) StrokeSegment(points[0], points[0], hw);
  const std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    // A 30 pixel edge becomes 3 pieces of 10. One long diagonal would have a box of mostly empty
    // pixels to test.
    const int pieces = std::max(1, static_cast<int>(std::ceil(Length(b - a) / kMaxPiece)));
    for (int k = 0; k < pieces; ++k)
      StrokeSegment(Lerp(a, b, static_cast<double>(k) / pieces), Lerp(a, b, static_cast<double>(k + 1) / pieces), hw);
  }
}

// Even-odd scanline fill that overwrites coverage with a hard edge; the callers that draw a line
// stroke over that edge afterwards.
void LineArt::FillInside(const Poly& outline, float value) {
  const Box box = Bounds(outline);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
  const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(box.y1)));
  std::vector<double> xs;
  const std::size_t n = outline.size();
  for (int y = y0; y <= y1; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = outline[i], b = outline[j];
      // The uneven comparison counts a corner shared by two edges once and skips level edges, so
      // the division never has a zero below it and crossings come in pairs.
      if ((a.y > sy) != (b.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Pixels whose centres lie between the crossings: 2.3 and 6.7 give pixels 2 to 6.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
      const int xb = std::min(size_ - 1, static_cast<int>(std::floor(xs[k + 1] - 0.5)));
      for (int x = xa; x <= xb; ++x) coverage_[static_cast<std::size_t>(y) * size_ + x] = value;
    }
  }
}

// Outlines within a pen width of the border may have their line cut off there, so they are not
// probed.
bool LineArt::Contained(const Box& b) const {
  const double m = pen_;
  return b.x0 > m && b.y0 > m && b.x1 < size_ - m && b.y1 < size_ - m;
}

// Takes an outline that is already mapped and notes the current pen, so it must run before the pen
// changes. The order of these entries stands for front and back in Probes.
void LineArt::Record(const Poly& outline, bool hides, const Box& allowed) {
  closed_.push_back({outline, pen_, hides, Contained(allowed), allowed});
}

void LineArt::Line(const Poly& line) { StrokePoly(Map(line), false); }

void LineArt::LineWithin(const Poly& line, const Poly& outline, bool closed) {
  const Poly points = Map(line), clip = Map(outline);
  const std::size_t n = points.size();
  const std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    const int pieces = std::max(1, static_cast<int>(std::ceil(Length(b - a) / 2.0)));
    for (int s = 0; s < pieces; ++s) {
      const Vec2 from = Lerp(a, b, static_cast<double>(s) / pieces);
      const Vec2 to = Lerp(a, b, static_cast<double>(s + 1) / pieces);
      // Each piece of at most 2 pixels is kept or dropped whole by its midpoint, so it overshoots
      // the clip outline by about a pixel plus its round cap.
      if (Inside(clip, Lerp(from, to, 0.5))) StrokeSegment(from, to, pen_ / 2);
    }
  }
}

void LineArt::Loop(const Poly& shape) {
  const Poly outline = Map(shape);
  StrokePoly(outline, true);
  Record(outline, false, Bounds(outline));
}

void LineArt::Shape(const Poly& shape) {
  const Poly outline = Map(shape);
  // The inside is cleared before stroking; the other way round the inner half of the line would be
  // wiped.
  FillInside(outline, 0.0f);
  StrokePoly(outline, true);
  Record(outline, true, Bounds(outline));
}

// Clears all the insides before any stroke, so no part wipes another's line. Each part is recorded
// with the box around all of them, because a fill started in one may run through the whole union.
void LineArt::Union(const std::vector<Poly>& shapes) {
  std::vector<Poly> outlines;
  for (const Poly& p : shapes) outlines.push_back(Map(p));
  Box all{1e30, 1e30, -1e30, -1e30};
  for (const Poly& p : outlines) {
    const Box b = Bounds(p);
    all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    FillInside(p, 0.0f);
  }
  const double hw = pen_ / 2;
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    const Poly& p = outlines[k];
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % n];
      const int pieces = std::max(1, static_cast<int>(std::ceil(Length(b - a) / 2.0)));
      for (int s = 0; s < pieces; ++s) {
        const Vec2 from = Lerp(a, b, static_cast<double>(s) / pieces);
        const Vec2 to = Lerp(a, b, static_cast<double>(s + 1) / pieces);
        const Vec2 mid = Lerp(from, to, 0.5);
        bool covered = false;
        for (std::size_t other = 0; other < outlines.size() && !covered; ++other)
          covered = other != k && Inside(outlines[other], mid);
        if (!covered) StrokeSegment(from, to, hw);
      }
    }
  }
  for (const Poly& p : outlines) Record(p, true, all);
}

void LineArt::Blot(const Poly& shape) {
  const Poly outline = Map(shape);
  FillInside(outline, 1.0f);
  const double keep = pen_;
  // A thin stroke softens the hard edge of the fill without growing the area by half the current
  // pen.
  pen_ = 2;
  StrokePoly(outline, true);
  pen_ = keep;
}

void LineArt::Erase(const Poly& shape) {
  const Poly outline = Map(shape);
  FillInside(outline, 0.0f);
  // Width 0 keeps Probes from placing points here, while the entry still hides earlier outlines.
  closed_.push_back({outline, 0, true, false, Bounds(outline)});
}

Image LineArt::Render() const {
  const int n = size_;
  const std::size_t count = static_cast<std::size_t>(n) * n;
  std::vector<std::uint8_t> alpha(count);
  for (std::size_t i = 0; i < count; ++i)
    alpha[i] = static_cast<std::uint8_t>(std::lround(std::clamp(coverage_[i], 0.0f, 1.0f) * 255.0f));

  // Inking a speck can cut a region into a narrow part, and darken the next speck into
  // closing, so a few rounds of both.
  CloseNarrowRegions(alpha, n);
  // Ends as soon as a round finds no speck, and after four rounds in any case.
  for (int round = 0; round < 4; ++round) {
    if (!InkScreenSpecks(alpha, n)) break;
    CloseNarrowRegions(alpha, n);
  }

  Image image(n, n);
  // Only alpha is written; the colour channels stay at the 0 they start with, which is black.
  for (std::size_t i = 0; i < count; ++i) image.pixels[i * 4 + 3] = alpha[i];
  return image;
}

std::vector<RegionProbe> LineArt::Probes() const {
  std::vector<RegionProbe> probes;
  for (std::size_t s = 0; s < closed_.size(); ++s) {
    const Closed& shape = closed_[s];
    if (!shape.contained || shape.width <= 0) continue;
    const Box b = Bounds(shape.outline);
    const Box& allowed = shape.allowed;
    // A 90 by 180 box is sampled every 10 pixels, a tiny one every 4, and the search stops at four
    // points per outline.
    const double step = std::max(4.0, std::min(b.x1 - b.x0, b.y1 - b.y0) / 9);
    int found = 0;
    for (double y = b.y0 + step / 2; y < b.y1 && found < 4; y += step)
      for (double x = b.x0 + step / 2; x < b.x1 && found < 4; x += step) {
        const Vec2 p{std::floor(x) + 0.5, std::floor(y) + 0.5};
        if (!Inside(shape.outline, p)) continue;
        // Keeps the point 3 pixels clear of the line's edge: with a pen of 8, at least 7 from the
        // outline.
        if (DistanceToOutline(shape.outline, true, p) < shape.width / 2 + 3) continue;
        bool hidden = false;
        // Only later entries can lie in front of this one, so a covered point is left to the shape
        // that covers it.
        for (std::size_t later = s + 1; later < closed_.size() && !hidden; ++later)
          hidden = closed_[later].hides && Inside(closed_[later].outline, p);
        if (hidden) continue;
        probes.push_back({static_cast<int>(p.x), static_cast<int>(p.y),
                          {allowed.x0 - 1, allowed.y0 - 1, allowed.x1 + 1, allowed.y1 + 1}});
        ++found;
      }
  }
  return probes;
}

}  // namespace contentgen
