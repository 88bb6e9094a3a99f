/*
 * Computes placement in a tree of objects and moves objects within it. World matrix, rotation and
 * scale are worked out by walking up the parents on each call, so a change to a parent shows at
 * once below it. A RectTransform adds a shift from its anchors, which depends on the parent's
 * rectangle and so on up to RootArea. The setters undo these steps against the current parent,
 * which is why reparenting reads world values first and writes them back after the move.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject_->parent_;
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject_;
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent_) return;
  for (GameObject* g = target; g; g = g->parent_)
    if (g == self) return;  // never under its own subtree

  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = self->activeInHierarchy();

  std::unique_ptr<GameObject> owned = self->scene_->Detach(self);
  Scene* targetScene = target ? target->scene_ : self->scene_;
  if (target) {
    self->parent_ = target;
    target->children_.push_back(std::move(owned));
  } else {
    self->parent_ = nullptr;
    targetScene->roots_.push_back(std::move(owned));
  }
  // Each object carries its own scene_, so the whole subtree must follow.
  if (targetScene != self->scene_) self->ForEachInTree([targetScene](GameObject& g) { g.scene_ = targetScene; });

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent() ? parent()->lossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent scale of 4 gives 0.5; a zero parent scale gives 0 to avoid
    // dividing by zero.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  bool nowActive = self->activeInHierarchy();
  // Comes last, when tree, scene and transform are settled, and only when the active state in the
  // hierarchy has changed.
  if (wasActive && !nowActive) self->Deactivate();
  if (!wasActive && nowActive) self->Activate();
}

// Gives the list that owns g, not a copy; the const accessors are cast so that SetSiblingIndex can
// reorder it in place.
static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* g) {
  return g->parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->parent()->children())
                     : const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->scene()->roots());
}

int Transform::childCount() const { return static_cast<int>(gameObject_->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject_->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[index]->transform();
}

int Transform::GetSiblingIndex() const {
  const auto& sib = SiblingsOf(gameObject_);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == gameObject_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& sib = SiblingsOf(gameObject_);
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The index counts after removal: moving A to 2 in [A, B, C] first leaves [B, C], then gives [B,
  // C, A].
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  auto owned = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingsOf(gameObject_).size()) - 1); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path gives this transform. Each step takes the first child that matches and never goes
// back, so "a/b" gives null when the first a lacks b, even if a second a has it.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* current = gameObject_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* found = nullptr;
    for (const auto& child : current->children())
      if (child->name == part && !child->destroyPending()) {
        found = child.get();
        break;
      }
    if (!found) return nullptr;
    current = found;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current->transform();
}

Matrix4x4 Transform::LocalMatrix() const {
  Vector2 shift = AnchorShift();
  return Matrix4x4::TRS({localPosition.x + shift.x, localPosition.y + shift.y, localPosition.z}, localRotation,
                        localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = LocalMatrix();
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
  Vector2 shift = AnchorShift();
  // LocalMatrix adds this shift to localPosition, so it is taken off here.
  localPosition.x -= shift.x;
  localPosition.y -= shift.y;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  localRotation = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  // Multiplies axis by axis and ignores rotation, so under a turned, unevenly scaled parent the
  // result is only approximate.
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
  return s;
}

bool RectTransform::HasAnchors() const {
  constexpr Vector2 centre{0.5f, 0.5f};
  // Both anchors at the centre count as no anchors: the shift is then zero and the size is
  // sizeDelta alone.
  return !(anchorMin == centre && anchorMax == centre);
}

void RectTransform::Stretch(Vector2 offsetMinimum, Vector2 offsetMaximum) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin(offsetMinimum);
  SetOffsetMax(offsetMaximum);
}

Rect RectTransform::ParentRect() const {
  Transform* p = parent();
  if (p) {
    // A parent without a rectangle gives an empty one, so anchors span nothing and size() comes
    // down to sizeDelta.
    if (RectTransform* pr = p->AsRect()) return pr->rect();
    return {};
  }
  return RootArea();
}

Rect Transform::RootArea() const {
  Scene* scene = gameObject_->scene_;
  if (scene && scene->engine_) return scene->engine_->uiArea();
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

Vector2 RectTransform::size() const {
  if (!HasAnchors()) return sizeDelta;
  Rect parentRect = ParentRect();
  // Anchors 0 and 1 in a parent 100 wide with sizeDelta.x = -20 give 100 - 20 = 80.
  return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentRect.width,
          sizeDelta.y + (anchorMax.y - anchorMin.y) * parentRect.height};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  // The pivot is the origin: size 100 x 40 with a centred pivot gives {-50, -20, 100, 40}.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorShift() const {
  if (!HasAnchors()) return {};
  Rect r = ParentRect();
  // The point between the anchors that the pivot names.
  float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  // With both anchors at 1, in a parent with x = -50 and width 100, the shift is 50, the parent's
  // high edge.
  return {r.x + r.width * fx, r.y + r.height * fy};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before sizeDelta changes, since the opposite corner must stay: with max 50, v 10 and
  // pivot 0.5, sizeDelta becomes 40 and the position 30.
  Vector2 max = offsetMax();
  sizeDelta = max - v;
  SetAnchoredPosition({v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta = v - min;
  SetAnchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

// Corners run around the rectangle from low x, low y to high y, then high x, then back to low y,
// so neighbours in the array share an edge.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Matrix4x4 m = localToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

}  // namespace engine
