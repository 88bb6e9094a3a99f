/*
 * Casts a ray through the active and the persistent scene and returns the collider hits nearest
 * first. RaycastAll normalises the ray, gathers hits by walking both object trees and sorts them;
 * the two Raycast forms take the front of that list, so they cost as much as a full search.
 */
#include "engine/graphics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::Physics {

namespace {

bool LayerSelected(int layerMask, int layer) {
  // Shifting by a negative count or by more than 31 is undefined, so such layers match no mask. A
  // mask of 5 selects layers 0 and 2.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// The colliders of the active objects under g in tree order; an object outside the mask is not searched for them,
// so a ray at the canvas costs nothing per sticker.
void CollectHits(GameObject& g, const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) {
  if (!g.activeSelf()) return;
  // The mask decides about this object's own colliders only; children are visited regardless, each
  // judged by its own layer.
  if (!g.destroyPending() && LayerSelected(layerMask, g.layer))
    for (const auto& component : g.components()) {
      auto* c = dynamic_cast<Collider*>(component.get());
      if (!c || c->destroyPending() || !c->enabled()) continue;
      if (auto hit = c->Raycast(ray); hit && hit->distance <= maxDistance) out.push_back(*hit);
    }
  for (const auto& child : g.children()) CollectHits(*child, ray, maxDistance, layerMask, out);
}

void CollectHits(Scene& scene, const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) {
  for (const auto& root : scene.roots()) CollectHits(*root, ray, maxDistance, layerMask, out);
}

}  // namespace

std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (layerMask == 0) return hits;
  Ray r = ray;
  // Colliders report distances in lengths of the direction, so it needs unit length before they
  // are compared with maxDistance.
  r.direction = ray.direction.Normalized();
  if (r.direction == Vector3{}) return hits;
  CollectHits(engine.activeScene(), r, maxDistance, layerMask, hits);
  CollectHits(engine.persistentScene(), r, maxDistance, layerMask, hits);
  // Being stable, the sort leaves equally distant hits in tree order, those of the active scene
  // first.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(engine, ray, maxDistance, layerMask);
  if (hits.empty()) {
    hit = RaycastHit{};  // a miss leaves no collider behind
    return false;
  }
  hit = hits.front();
  return true;
}

bool Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(engine, ray, hit, maxDistance, layerMask);
}

}  // namespace engine::Physics
