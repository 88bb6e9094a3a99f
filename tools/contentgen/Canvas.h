#pragma once

#include <vector>

#include "contentgen/Geometry.h"
#include "contentgen/Image.h"

namespace contentgen {

// Anti-aliased vector painting into a premultiplied float RGBA buffer, for brushes, icons
// and the contact sheet.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the area inside the outlines (even-odd, so an inner outline cuts a hole).
  void Fill(const std::vector<Poly>& outlines, Colour colour);
  void Fill(const Poly& outline, Colour colour) { Fill(std::vector<Poly>{outline}, colour); }
  // A round-capped line of the given width.
  void Stroke(const Poly& points, bool closed, double width, Colour colour);
  // Clears (makes transparent) the area of a round-capped line: cuts gaps into shapes.
  void CutStroke(const Poly& points, bool closed, double width);
  // Multiplies the alpha of each pixel by f(x, y) in 0..1, for textures.
  template <typename F>
  void Modulate(F f) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const float k = static_cast<float>(f(x, y));
        float* p = &buffer_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        for (int c = 0; c < 4; ++c) p[c] *= k;
      }
  }

  Image ToImage() const;

 private:
  void Blend(int x, int y, float coverage, Colour colour);
  std::vector<float> StrokeCoverage(const Poly& points, bool closed, double width) const;

  int width_;
  int height_;
  std::vector<float> buffer_;
};

}  // namespace contentgen
