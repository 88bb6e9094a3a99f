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

private:
  GameObject* gameObject_;
};

// A transform with a rectangle: size and pivot; its position is the pivot's position in the parent.
class RectTransform : public Transform {
public:
  using Transform::Transform;

  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  Vector2 anchoredPosition() const { return localPosition.xy(); }
  void SetAnchoredPosition(Vector2 p) { localPosition.x = p.x; localPosition.y = p.y; }
  // The rectangle in the object's own units, relative to the pivot.
  Rect rect() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }
  // Lower-left and upper-right corners relative to the parent.
  Vector2 offsetMin() const { return anchoredPosition() - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vector2 offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // World corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;

  RectTransform* AsRect() override { return this; }
};

}  // namespace engine
