#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

// Position, rotation and scale of an object relative to its parent; the hierarchy itself lives in GameObject.
class Transform {
public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const;
  // Reparents under parent (nullptr: a scene root). With worldPositionStays the world position is kept.
  void SetParent(Transform* parent, bool worldPositionStays = false);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a relative path such as "Frame" or "Panel/Button", inactive ones included.
  Transform* Find(std::string_view path) const;

  Matrix4x4 localToWorldMatrix() const;
  // From this object's space to its parent's (the anchors' shift included): walks that go down the tree multiply
  // it onto the parent's localToWorldMatrix and get this one's exactly, without climbing to the root again.
  Matrix4x4 LocalMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 position() const { return localToWorldMatrix().MultiplyPoint({0, 0, 0}); }
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  // Product of the local scales up to the root (rotation ignored).
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }

  virtual RectTransform* AsRect() { return nullptr; }

protected:
  // Where the anchors move the local position to, in the parent's space; zero for a plain transform.
  virtual Vector2 AnchorShift() const { return {}; }
  // The world area the main camera shows, which roots anchor to (the reference area without an engine).
  Rect RootArea() const;

private:
  GameObject* gameObject_;
};

// A transform with a rectangle: size, pivot and anchors.
//
// Anchors are two points given as fractions of the parent's rectangle (for a root: of the world area the main
// camera shows, which follows the window's shape). anchorMin is the lower-left one, anchorMax the upper-right
// one. The rectangle's size is the anchors' span of the parent plus sizeDelta, and anchoredPosition is the
// pivot's offset from the point between the anchors that the pivot names, so an object anchored to a corner
// keeps its distance to that corner, and one stretched between its anchors grows with its parent.
//
// With both anchors at the centre (the default), anchors do nothing: the object is placed by its local
// position relative to the parent's pivot (a root in world units) and sizeDelta is its size.
class RectTransform : public Transform {
public:
  using Transform::Transform;

  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};

  // Returns true when the anchors are anything but both at the centre.
  bool HasAnchors() const;
  // Sets both anchors; a shorthand for anchoring to one point (min == max) or stretching between two.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
  // Stretches over the whole parent, inset by the offsets: left/bottom as min, right/top (negative inward) as max.
  void Stretch(Vector2 offsetMinimum = {}, Vector2 offsetMaximum = {});

  // The pivot's offset from the anchors' reference point; the local position for unanchored objects.
  Vector2 anchoredPosition() const { return localPosition.xy(); }
  void SetAnchoredPosition(Vector2 p) { localPosition.x = p.x; localPosition.y = p.y; }
  // The rectangle's size as it is now: sizeDelta plus the anchors' span of the parent.
  Vector2 size() const;
  // The rectangle in the object's own units, relative to the pivot.
  Rect rect() const;
  // Lower-left and upper-right corners relative to the anchors (for unanchored objects: to the parent's pivot).
  Vector2 offsetMin() const { return anchoredPosition() - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vector2 offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // World corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The rectangle that the anchors refer to, in the parent's space: the parent's rect, for a root the camera's
  // world area, under a plain transform an empty rectangle at its origin.
  Rect ParentRect() const;

  RectTransform* AsRect() override { return this; }

protected:
  Vector2 AnchorShift() const override;
};

}  // namespace engine
