#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Mesh.h"

namespace engine {

class Collider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised
};

struct RaycastHit {
  Vector3 point;
  float distance = 0;
  Vector2 textureCoord;
  Collider* collider = nullptr;
  Transform* transform() const;
};

// Something a ray can hit.
class Collider : public Component {
public:
  // Returns the nearest hit in front of the ray's origin, in world space.
  virtual std::optional<RaycastHit> Raycast(const Ray& ray) const = 0;
};

// Collides with a mesh's triangles; the hit's texture coordinate comes from the triangle's uvs.
class MeshCollider : public Collider {
public:
  std::shared_ptr<Mesh> sharedMesh;
  // Takes the mesh filter's mesh when no mesh was given.
  void Awake() override;
  std::optional<RaycastHit> Raycast(const Ray& ray) const override;
};

// Collides with the object's rectangle (or a unit square without one), in its own plane.
class BoxCollider : public Collider {
public:
  std::optional<RaycastHit> Raycast(const Ray& ray) const override;
};

}  // namespace engine
