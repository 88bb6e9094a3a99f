/*
 * Empties a mesh's arrays together and derives its vertex normals from its triangles.
 */
#include "engine/graphics/Mesh.h"

namespace engine {

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  triangles.clear();
  normals.clear();
  tangents.clear();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(vertices.size()) || b >= static_cast<int>(vertices.size()) ||
        c >= static_cast<int>(vertices.size()))
      continue;
    // The cross product's length is twice the triangle's area, so larger triangles weigh more;
    // normalising has to wait until every sum is complete.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.Normalized();
}

}  // namespace engine
