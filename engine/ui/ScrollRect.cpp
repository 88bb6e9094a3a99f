/*
 * Scrolls a content rectangle behind a view by dragging, coasting and springing back. Pointer
 * events set the drag state and move the content directly, while Update carries on the motion once
 * the drag is over and measures the velocity during it. Both work on view_ and content_, the two
 * bounds in the view's space, which UpdateBounds must refresh before CalculateOffset or the
 * normalized position reads them. Update ends by comparing with the previous state and calling
 * onValueChanged on a difference.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Below this speed (units per second) coasting and springing stop.
constexpr float kRestSpeed = 1;

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Moves current towards target like a critically damped spring and returns the new value. velocity
// is carried between calls, so the caller must keep it from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from the side it began on; stopping there
  // prevents oscillation.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

// Turns an overshoot into a shorter visible pull that approaches viewSize but does not reach it:
// 100 over in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float pulled = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -pulled : pulled;
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : rectTransform(); }

void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  if (!view || !content) return;
  Rect vr = view->rect();
  view_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};

  // The content's corners in the view's space.
  Matrix4x4 toView = view->worldToLocalMatrix() * content->localToWorldMatrix();
  Rect cr = content->rect();
  // Starting from inverted infinities, the four corners shrink to an axis-aligned box, which holds
  // for rotated or scaled content as well.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Vector2 corner : {Vector2{cr.x, cr.y}, Vector2{cr.x, cr.y + cr.height}, Vector2{cr.x + cr.width, cr.y},
                         Vector2{cr.x + cr.width, cr.y + cr.height}}) {
    Vector2 p = toView.MultiplyPoint(corner).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown around its pivot: it settles at the side
  // its pivot names (centred for 0.5) instead of being pushed about by both ends.
  for (int axis = 0; axis < 2; ++axis) {
    float size = Axis(hi, axis) - Axis(lo, axis);
    float viewSize = Axis(view_.max, axis) - Axis(view_.min, axis);
    if (size < viewSize) {
      // With a view of 200, content of 120 and a pivot of 0.25, the excess of 80 adds 20 below and
      // 60 above.
      float excess = viewSize - size;
      float pivot = Axis(content->pivot, axis);
      Axis(lo, axis) -= excess * pivot;
      Axis(hi, axis) += excess * (1 - pivot);
    }
  }
  content_ = {lo, hi};
}

// Returns the correction that would close a gap between content and view after moving by delta, or
// zero on an axis without one. With the view starting at 0 and the content at 30, it is -30.
// UpdateBounds makes content at least view-sized, so a gap can open at only one end at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float lo = Axis(content_.min, axis) + Axis(delta, axis);
    float hi = Axis(content_.max, axis) + Axis(delta, axis);
    if (lo > Axis(view_.min, axis))
      Axis(offset, axis) = Axis(view_.min, axis) - lo;
    else if (hi < Axis(view_.max, axis))
      Axis(offset, axis) = Axis(view_.max, axis) - hi;
  }
  return offset;
}

// Axes that may not scroll keep their current value, and the bounds are refreshed only after a
// real move.
void ScrollRect::SetContentPosition(Vector2 position) {
  Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

// Converts the pointer to the view's space, which stays put while the content moves. Non-finite
// results are refused so they cannot reach the content's position.
bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
  RectTransform* view = View();
  if (!view) return false;
  Vector3 world = Camera::MainView(engine()).ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
  local = view->InverseTransformPoint({world.x, world.y, 0}).xy();
  return std::isfinite(local.x) && std::isfinite(local.y);
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
  // A touch catches coasting content.
  velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!content || !isActiveAndEnabled()) return;
  if (!LocalCursor(eventData, pointerStartLocal_)) return;
  UpdateBounds();
  contentStartPosition_ = content->anchoredPosition();
  velocity = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || !content || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!LocalCursor(eventData, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so clamping and rubber
  // corrections do not add up.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // Pulled past an end: clamped stops at the end, elastic lets it go a shrinking distance further.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly at the end; the elastic step then gives part of the pull back.
  // For a pull of 100 in a view of 200, offset is -100 and the content rests about 43 past the
  // end.
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0)
        Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(view_.size(), axis));
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// Records the starting state so that the first Update does not report it as a change.
void ScrollRect::Start() {
  UpdateBounds();
  if (content) prevPosition_ = content->anchoredPosition();
  prevView_ = view_;
  prevContent_ = content_;
  hasPrev_ = true;
}

void ScrollRect::Update() {
  if (!content) return;
  UpdateBounds();
  float dt = engine().time.deltaTime;
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float p = Axis(position, axis);
        // The spring inherits the coasting speed, so content thrown past an end runs on a little
        // before returning.
        Axis(position, axis) = SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
      } else if (inertia) {
        // decelerationRate is the share of speed kept per second, whatever the frame rate: at
        // 0.25, half a second keeps half.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked against the proposed position, before it is applied, so clamped content never
      // shows a gap for a frame.
      offset = CalculateOffset(position - content->anchoredPosition());
      position += offset;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ still holds the last recorded position here, because NotifyIfChanged
    // overwrites it only at the end of Update.
    Vector2 measured = (content->anchoredPosition() - prevPosition_) / dt;
    // Blending smooths uneven pointer movement: a frame of 0.02 s goes 0.2 of the way to the
    // measured speed. The result is what coasting starts from on release.
    velocity = Vector2::Lerp(velocity, measured, dt * 10);
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  // Coasting or springing back moves the content on in the frames to come.
  if (!dragging_ && (velocity != Vector2{} || CalculateOffset({}) != Vector2{})) engine().RequestFrame();
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  Vector2 position = content->anchoredPosition();
  if (hasPrev_ && view_ == prevView_ && content_ == prevContent_ && position == prevPosition_) return;
  // Saved before the handlers run, so a move made by a handler is noticed in the next Update.
  prevView_ = view_;
  prevContent_ = content_;
  prevPosition_ = position;
  hasPrev_ = true;
  onValueChanged.Invoke(normalizedPosition());
}

// Gives the scrolled share on each axis, 0 at the left or bottom end: content of 500 in a view of
// 200 hides 300, and 150 of it below the view's minimum gives 0.5. Values leave 0 to 1 while the
// content is pulled past an end.
Vector2 ScrollRect::normalizedPosition() {
  if (!content) return {};
  UpdateBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Axis(content_.size(), axis) - Axis(view_.size(), axis);
    float shown = Axis(view_.min, axis) - Axis(content_.min, axis);
    if (hidden <= 0)
      Axis(result, axis) = shown > 0 ? 1.0f : 0.0f;
    else
      Axis(result, axis) = shown / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPositionOnAxis(position.x, 0);
  SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  float hidden = Axis(content_.size(), axis) - Axis(view_.size(), axis);
  // The inverse of normalizedPosition: 0.5 with 300 hidden puts the content's minimum 150 before
  // the view's.
  float wantedMin = Axis(view_.min, axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  float moved = Axis(position, axis) + wantedMin - Axis(content_.min, axis);
  // Differences up to 0.01 are ignored, which also leaves the velocity running; a real jump stops
  // motion on this axis.
  if (std::fabs(Axis(position, axis) - moved) > 0.01f) {
    Axis(position, axis) = moved;
    content->SetAnchoredPosition(position);
    Axis(velocity, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace engine
