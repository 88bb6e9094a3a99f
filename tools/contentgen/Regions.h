#pragma once

#include "contentgen/Image.h"

namespace contentgen {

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
