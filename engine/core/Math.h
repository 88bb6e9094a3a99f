/*
 * Defines plain value types for geometry and colour, along with angle and channel conversions.
 * They are copied freely and compared exactly, with no tolerance. Rotations take and return angles
 * in degrees. Two float-to-byte conversions exist side by side and differ in rounding, so one
 * can't replace the other without changing the resulting bytes.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Keeps the result between a and b: t = 1.5 gives b, with no extrapolation.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    float m = Magnitude();
    // A vector too short to divide by gives zero instead of infinities or NaN, so callers can't
    // assume unit length.
    return m > 1e-12f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y gives {0, 0, 1}, and y cross x gives {0, 0, -1}.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion Identity() { return {}; }
  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  // The conjugate, which equals the inverse only for a unit quaternion.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Rotation about z in degrees, in [0, 360).
  float EulerZ() const;
  // Compares components, so q and -q are unequal although they are the same rotation.
  bool operator==(const Quaternion&) const = default;
};

// Column-major 4 x 4 matrix: m[col * 4 + row].
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Translation sits in column 3: At(1, 3) is m[13], the y offset.
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
};

struct Color32;

// Colour with float channels in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Colour with byte channels.
struct Color32 {
  // Alpha starts at 0 here but at 1 in Color, so a default Color32 is transparent and a default
  // Color is opaque black.
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

// Texel conversion: × 255 and truncation toward zero (0.999 gives 254, 1.0 gives 255), clamped.
inline std::uint8_t FloatToByteTruncated(float v) {
  float s = v * 255.0f;
  // Written as a negation so that NaN also gives 0 rather than reaching the cast.
  if (!(s > 0.0f)) return 0;
  // Caught before the cast, since converting a float outside the byte range is undefined.
  if (s >= 255.0f) return 255;
  return static_cast<std::uint8_t>(s);
}

// Colour conversion: × 255 rounded to the nearest byte, clamped.
inline std::uint8_t FloatToByteRounded(float v) {
  float c = std::clamp(v, 0.0f, 1.0f);
  // 0.5 becomes 127.5 and rounds to 128, where truncation gives 127.
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

inline Color32 ToColor32(Color c) {
  return {FloatToByteRounded(c.r), FloatToByteRounded(c.g), FloatToByteRounded(c.b), FloatToByteRounded(c.a)};
}

// Each byte survives the trip through ToColor and back through ToColor32, because rounding absorbs
// the float error.
inline Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The low edges belong to the rectangle and the high edges don't, so adjoining rectangles don't
  // both claim their shared border: with x = 0 and width = 10, 0 is inside and 10 is not.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
