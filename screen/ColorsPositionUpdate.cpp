/*
 * Eases the object towards a static target shared by all instances; a gap of 10 closes on the
 * sixth frame.
 */
#include "screen/ColorsPositionUpdate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void ColorsPositionUpdate::Update() {
  if (!targetUpdated) return;
  engine().RequestFrame();  // gliding
  engine::Vector3& p = transform()->localPosition;
  p = p + (target - p) * kGlide;
  if (engine::Vector3::Distance(p, target) < kSnapDistance) {
    p = target;
    targetUpdated = false;
  }
}
