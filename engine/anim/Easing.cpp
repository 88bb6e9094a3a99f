/*
 * Maps linear progress through a segment to eased progress; t is clamped first, so the curves run
 * from 0 to 1.
 */
#include "engine/anim/Easing.h"

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Two parabolas meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      float u = t - 1;
      // For t = 0.5 this is about 1.088, already past the target.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
    case Ease::SmoothStep: return t * t * (3 - 2 * t);
    case Ease::Step: return t < 1 ? 0.0f : 1.0f;
  }
  return t;
}

}  // namespace engine
