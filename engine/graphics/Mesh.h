#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;

  void Clear();
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
};

// Holds the mesh an object shows and collides with.
class MeshFilter : public Component {
public:
  std::shared_ptr<Mesh> mesh;
};

// Draws the object's mesh with a material's "_MainTex".
class MeshRenderer : public Component {
public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
