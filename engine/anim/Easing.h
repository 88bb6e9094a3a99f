#pragma once

namespace engine {

// How a value moves between two keyframes; t runs from 0 to 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,   // overshoots the target a little, then settles
  SmoothStep,
  Step,      // holds the start value until the end of the segment
};

// Returns the eased progress for t in [0, 1]; t outside is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
