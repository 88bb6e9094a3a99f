/*
 * Tests rays against mesh triangles and rectangles in world space. Both colliders move their
 * corners through localToWorldMatrix() and hand them to IntersectTriangle, which leaves the ray as
 * it is. The t that comes back is a world distance as long as the ray's direction has unit length,
 * and the weights u and v blend the texture coordinates.
 */
#include "engine/graphics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kParallelEpsilon = 1e-12f;

// Moller-Trumbore; accepts both faces. Returns the ray parameter and the barycentric weights of b and c.
bool IntersectTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c, float& t, float& u, float& v) {
  Vector3 ab = b - a, ac = c - a;
  Vector3 p = Vector3::Cross(ray.direction, ac);
  float det = Vector3::Dot(ab, p);
  // A determinant near zero means the ray runs along the triangle's plane or the triangle has no
  // area; dividing by it would give meaningless weights.
  if (std::fabs(det) < kParallelEpsilon) return false;
  float inv = 1.0f / det;
  Vector3 s = ray.origin - a;
  u = Vector3::Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vector3 q = Vector3::Cross(s, ab);
  v = Vector3::Dot(ray.direction, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Vector3::Dot(ac, q) * inv;
  return t >= 0;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void MeshCollider::Awake() {
  // A mesh set beforehand is kept. Raycast asks the filter again while this is still null, so a
  // mesh the filter receives after Awake is hit too.
  if (sharedMesh) return;
  if (auto* filter = gameObject()->GetComponent<MeshFilter>()) sharedMesh = filter->mesh;
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray) const {
  std::shared_ptr<Mesh> mesh = sharedMesh;
  if (!mesh)
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) mesh = filter->mesh;
  if (!mesh || mesh->triangles.size() < 3) return std::nullopt;

  Matrix4x4 m = transform()->localToWorldMatrix();
  const auto& verts = mesh->vertices;
  const int count = static_cast<int>(verts.size());
  // Texture coordinates need one uv per vertex; otherwise the hit keeps the default textureCoord.
  bool hasUv = mesh->uv.size() == verts.size();
  std::optional<RaycastHit> best;
  for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    int ia = mesh->triangles[i], ib = mesh->triangles[i + 1], ic = mesh->triangles[i + 2];
    // Indices outside the vertex list would read past its end, so such a triangle is left out and
    // the others still count.
    if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
    float t, u, v;
    if (!IntersectTriangle(ray, m.MultiplyPoint(verts[ia]), m.MultiplyPoint(verts[ib]), m.MultiplyPoint(verts[ic]), t,
                           u, v))
      continue;
    // At equal distance the earlier triangle stays the hit.
    if (best && t >= best->distance) continue;
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.collider = const_cast<MeshCollider*>(this);
    if (hasUv) {
      Vector2 a = mesh->uv[ia], b = mesh->uv[ib], c = mesh->uv[ic];
      float w = 1 - u - v;
      hit.textureCoord = {a.x * w + b.x * u + c.x * v, a.y * w + b.y * u + c.y * v};
    }
    best = hit;
  }
  return best;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray) const {
  Rect r{-0.5f, -0.5f, 1, 1};
  if (RectTransform* rt = transform()->AsRect()) r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  // The rectangle as two triangles of the object's plane, so the hit follows every transform as a mesh would.
  Matrix4x4 m = transform()->localToWorldMatrix();
  Vector3 bl = m.MultiplyPoint({r.x, r.y, 0}), tl = m.MultiplyPoint({r.x, r.y + r.height, 0});
  Vector3 tr = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), br = m.MultiplyPoint({r.x + r.width, r.y, 0});
  float t, u, v;
  RaycastHit hit;
  if (IntersectTriangle(ray, bl, tl, tr, t, u, v)) {
    // With u the weight of tl and v that of tr, u * (0,1) + v * (1,1) is (v, u + v); the
    // rectangle's centre has u = 0, v = 0.5 and gives (0.5, 0.5).
    hit.textureCoord = {v, u + v};  // uvs: bl (0,0), tl (0,1), tr (1,1)
  } else if (IntersectTriangle(ray, bl, tr, br, t, u, v)) {
    hit.textureCoord = {u + v, u};  // uvs: bl (0,0), tr (1,1), br (1,0)
  } else {
    return std::nullopt;
  }
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.collider = const_cast<BoxCollider*>(this);
  return hit;
}

}  // namespace engine
