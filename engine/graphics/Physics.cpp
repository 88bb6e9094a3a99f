#include "engine/graphics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::Physics {

namespace {

bool LayerSelected(int layerMask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

void CollectHits(Scene& scene, const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) {
  for (Collider* c : scene.FindObjectsOfType<Collider>()) {
    GameObject* g = c->gameObject();
    if (!c->enabled() || g->destroyPending() || !LayerSelected(layerMask, g->layer)) continue;
    if (auto hit = c->Raycast(ray); hit && hit->distance <= maxDistance) out.push_back(*hit);
  }
}

}  // namespace

std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (layerMask == 0) return hits;
  Ray r = ray;
  r.direction = ray.direction.Normalized();
  if (r.direction == Vector3{}) return hits;
  CollectHits(engine.activeScene(), r, maxDistance, layerMask, hits);
  CollectHits(engine.persistentScene(), r, maxDistance, layerMask, hits);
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
