#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// On the palette strip: glides its local position halfway to target every frame while targetUpdated, and
// snaps onto it once nearer than kSnapDistance.
class ColorsPositionUpdate : public engine::Component {
public:
  static constexpr float kGlide = 0.5f;
  static constexpr float kSnapDistance = 0.2f;

  static inline bool targetUpdated = false;
  static inline engine::Vector3 target;

  void Update() override;
};
