/*
 * Turns polygons and lines into pixel coverage and paints them into a float buffer. Fill and
 * Stroke hand their coverage to Blend, which lays the colour over what is there, while CutStroke
 * scales down what is there, so the order of calls decides the picture. Colours stay multiplied by
 * their alpha until ToImage divides them out for the 8-bit image.
 */
#include "contentgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// Scan lines per pixel row: coverage is counted in fifths from top to bottom but measured exactly
// from left to right.
constexpr int kSubRows = 5;

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), buffer_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Blend(int x, int y, float coverage, Colour colour) {
  if (coverage <= 0.0f) return;
  float* p = &buffer_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const float a = colour.a * std::min(coverage, 1.0f);
  p[0] = colour.r * a + p[0] * (1 - a);
  p[1] = colour.g * a + p[1] * (1 - a);
  p[2] = colour.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::Fill(const std::vector<Poly>& outlines, Colour colour) {
  double ymin = 1e30, ymax = -1e30;
  for (const Poly& p : outlines) {
    const Box b = Bounds(p);
    ymin = std::min(ymin, b.y0);
    ymax = std::max(ymax, b.y1);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(ymin)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(ymax)));
  // One cell more than the width, because a span clamped to the right edge ends at index width_;
  // that cell is never painted.
  std::vector<float> row(static_cast<std::size_t>(width_) + 1);
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      const double sy = y + (s + 0.5) / kSubRows;
      xs.clear();
      for (const Poly& poly : outlines) {
        const std::size_t n = poly.size();
        // j trails i and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
          const Vec2 a = poly[i], b = poly[j];
          // Counting an end as above only when it is strictly greater skips level edges, so the
          // division is never by zero, and a corner on the scan line isn't counted twice where an
          // outline passes through it.
          if ((a.y > sy) != (b.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings pair up as entry and exit. Crossings at 2, 4, 6 and 9 fill 2 to 4 and 6
      // to 9, leaving the hole between.
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        const double xa = std::clamp(xs[k], 0.0, static_cast<double>(width_));
        const double xb = std::clamp(xs[k + 1], 0.0, static_cast<double>(width_));
        if (xb <= xa) continue;
        const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
        if (ia == ib) {
          row[static_cast<std::size_t>(ia)] += static_cast<float>(xb - xa);
          continue;
        }
        // End pixels get only the part covered: a span from 2.25 to 5.5 adds 0.75 to pixel 2, 1 to
        // pixels 3 and 4, and 0.5 to pixel 5.
        row[static_cast<std::size_t>(ia)] += static_cast<float>(ia + 1 - xa);
        for (int x = ia + 1; x < ib; ++x) row[static_cast<std::size_t>(x)] += 1.0f;
        row[static_cast<std::size_t>(ib)] += static_cast<float>(xb - ib);
      }
    }
    for (int x = 0; x < width_; ++x) Blend(x, y, row[static_cast<std::size_t>(x)] / kSubRows, colour);
  }
}

std::vector<float> Canvas::StrokeCoverage(const Poly& points, bool closed, double width) const {
  std::vector<float> cov(static_cast<std::size_t>(width_) * height_, 0.0f);
  const double hw = width / 2;
  const std::size_t n = points.size();
  // A single point becomes one edge from the point to itself.
  const std::size_t edges = n == 1 ? 1 : (closed ? n : n - 1);
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 2)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 2)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 2)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 2)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double d = DistanceToSegment({x + 0.5, y + 0.5}, a, b);
        float& c = cov[static_cast<std::size_t>(y) * width_ + x];
        // Coverage falls from 1 to 0 across the one pixel around the edge: at width 4, a pixel
        // centre 2 away gets 0.5. Taking the maximum keeps joints, where segments overlap, from
        // being painted twice in a see-through colour.
        c = std::max(c, static_cast<float>(std::clamp(hw + 0.5 - d, 0.0, 1.0)));
      }
  }
  return cov;
}

void Canvas::Stroke(const Poly& points, bool closed, double width, Colour colour) {
  const std::vector<float> cov = StrokeCoverage(points, closed, width);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, cov[static_cast<std::size_t>(y) * width_ + x], colour);
}

void Canvas::CutStroke(const Poly& points, bool closed, double width) {
  const std::vector<float> cov = StrokeCoverage(points, closed, width);
  // All four channels shrink together, so what remains keeps its colour and only gets more
  // transparent.
  for (std::size_t i = 0; i < cov.size(); ++i)
    for (int c = 0; c < 4; ++c) buffer_[i * 4 + c] *= 1.0f - cov[i];
}

Image Canvas::ToImage() const {
  Image image(width_, height_);
  for (std::size_t i = 0; i < buffer_.size(); i += 4) {
    const float a = std::clamp(buffer_[i + 3], 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    image.pixels[i + 3] = alpha;
    // Skips the division for pixels that are, or round to, fully transparent.
    if (alpha == 0) continue;
    for (int c = 0; c < 3; ++c)
      image.pixels[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(buffer_[i + c] / a, 0.0f, 1.0f) * 255.0f));
  }
  return image;
}

}  // namespace contentgen
