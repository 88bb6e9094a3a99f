/*
 * Builds and combines rotations as quaternions and turns them into column-major matrices. Products
 * read right to left: in a * b, b acts first, for quaternions and matrices alike. Rotating a
 * vector counts on a unit quaternion, and a product does not restore that length.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion holds the sine and cosine of half the angle: 180 degrees about z gives {0, 0, 1,
  // 0}, up to rounding.
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // Gives the same result as q * v * q^-1 for a unit quaternion, with two cross products instead
  // of two quaternion products.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::EulerZ() const {
  float siny = 2.0f * (w * z + x * y);
  float cosy = 1.0f - 2.0f * (y * y + z * z);
  float deg = std::atan2(siny, cosy) * kRad2Deg;
  if (deg < 0) deg += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay below the
  // upper bound.
  if (deg >= 360.0f) deg -= 360.0f;
  return deg;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  // Each column is where a unit axis lands, so points are scaled first, then rotated, then moved
  // by t.
  Vector3 cx = r * Vector3{1, 0, 0} * s.x;
  Vector3 cy = r * Vector3{0, 1, 0} * s.y;
  Vector3 cz = r * Vector3{0, 0, 1} * s.z;
  float cols[4][4] = {{cx.x, cx.y, cx.z, 0}, {cy.x, cy.y, cy.z, 0}, {cz.x, cz.y, cz.z, 0}, {t.x, t.y, t.z, 1}};
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) out.m[c * 4 + rr] = cols[c][rr];
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(r, k) * o.At(k, c);
      out.At(r, c) = s;
    }
  return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Matrices from TRS give w = 1 and need no division; w = 0 skips it to avoid dividing by zero.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Leaves out column 3, so a direction is rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting; a singular matrix gives the identity.
  double a[4][8];
  // The right half starts as the identity and ends as the inverse once the left half is reduced to
  // the identity.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? At(r, c) : (c - 4 == r ? 1.0 : 0.0);
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (std::fabs(a[pivot][col]) < 1e-20) return Matrix4x4{};
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      double f = a[r][col];
      if (f == 0) continue;
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.At(r, c) = static_cast<float>(a[r][c + 4]);
  return out;
}

}  // namespace engine
