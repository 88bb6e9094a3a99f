#pragma once

#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

// The app treats an alpha byte above 0.3 as line.
inline constexpr int kLineAlpha = 77;

// The four-neighbour regions of open pixels in a width x height grid (row by row) that do not touch its edge.
struct EnclosedRegions {
  std::vector<int> label;  // per pixel: 0 outside every region, else 1, 2, ... for the regions
  std::vector<int> sizes;  // sizes[k]: the pixel count of region k (sizes[0] is 0)
};
EnclosedRegions LabelEnclosed(const std::vector<bool>& open, int width, int height);

// The enclosed areas of a line drawing as the app's fill bucket sees them: background pixels
// (alpha below the app's line threshold) joined through their four neighbours, not touching
// the picture's edge.
struct RegionStats {
  int regions = 0;
  int smallest = 0;  // pixels in the smallest region; 0 when there is none
  int under32 = 0;   // regions of fewer than 32 x 32 pixels
  int under40 = 0;   // regions of fewer than 40 x 40 pixels
};

RegionStats MeasureRegions(const Image& picture);

}  // namespace contentgen
