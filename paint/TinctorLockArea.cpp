/*
 * Chooses the flood fill that builds the area lock from the given pixel: useThreshold picks the
 * pair, then useMaskLayerOnly the variant, so exactly one of four runs.
 */
#include "paint/Tinctor.h"
#include "paint/tools/FloodFillTools.h"

namespace Tinctor {

void Tinctor::CreateAreaLockMask(std::int32_t x, std::int32_t y) {
  using Tools::FloodFillTools;
  if (useThreshold) {
    if (useMaskLayerOnly)
      FloodFillTools::LockAreaFillWithThresholdMaskOnly(x, y, *this);
    else
      FloodFillTools::LockMaskFillWithThreshold(x, y, *this);
  } else {
    if (useMaskLayerOnly)
      FloodFillTools::LockAreaFillMaskOnly(x, y, *this);
    else
      FloodFillTools::LockAreaFill(x, y, *this);
  }
}

}  // namespace Tinctor
