#pragma once

#include <limits>
#include <vector>

#include "engine/graphics/Collider.h"

namespace engine {

class Engine;

// Ray casts against the colliders of the active scene and of the objects that survive scene loads.
// Only active objects with enabled colliders count; a layer mask selects objects by the bit 1 << layer.
namespace Physics {

inline constexpr int kAllLayers = ~0;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Returns true and the nearest hit within maxDistance of the ray's origin; on a miss hit is reset.
bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kAllLayers);
bool Raycast(Engine& engine, const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
// Every hit within maxDistance, nearest first.
std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers);

}  // namespace Physics

}  // namespace engine
