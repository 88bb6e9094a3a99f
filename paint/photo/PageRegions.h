#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Image.h"

namespace paint {

// The fill bucket reads a pixel of a line drawing as line when its alpha is above 0.3 of full.
inline constexpr std::uint8_t kLineAlpha = 77;

// One enclosed area of a line drawing as the fill bucket sees it.
struct PageRegion {
  int area = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;

  int Width() const { return maxX - minX + 1; }
  int Height() const { return maxY - minY + 1; }
};

// The areas of a line drawing: pixels under kLineAlpha joined through their four neighbours. label holds,
// per pixel in the image's order, kLine for line, kOutside for an area that touches the picture's edge (the
// paper around the drawing, which no check counts), and otherwise the index of its region in regions.
struct RegionMap {
  static constexpr int kLine = -1;
  static constexpr int kOutside = -2;

  int width = 0, height = 0;
  std::vector<int> label;
  std::vector<PageRegion> regions;
};

RegionMap MapRegions(const engine::Image& lines);

}  // namespace paint
