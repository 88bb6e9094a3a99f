#pragma once

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

// Stands in for clipping, which the renderer does not do: every frame each child of content is shown in
// proportion to how much of it lies inside this object's rectangle, and takes taps only while wholly inside.
// Children need a CanvasGroup (added on Start when missing).
class ClipToViewport : public engine::Component {
public:
  engine::RectTransform* content = nullptr;
  // Part of a child (0..1) that may stick out and still count as wholly inside.
  float tolerance = 0.02f;

  void Start() override;
  void Update() override;
};
