/*
 * Sorts pointer input into painting, fill taps, panning and zooming. OnPointerDown records where
 * the canvas lies relative to the pointer or to the midpoint of two fingers, and OnDrag and Update
 * place the canvas from those records. Every move goes through PlaceClamped, which reads the
 * current scale, so a new scale must be set before it is called.
 */
#include "screen/PinchZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/EventSystem.h"
#include "paint/StrokeInput.h"
#include "screen/SubMenusController.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kDrawIsIntended = "DrawIsIntended";

}  // namespace

bool PinchZoom::FillMode() const { return paintEngine && paintEngine->TapPaints(); }

Vector3 PinchZoom::Local(Vector2 screen) const {
  const Vector3 world = engine::Camera::MainView(engine()).ScreenToWorldPoint({screen.x, screen.y, 0});
  engine::Transform* parent = objectToScale ? objectToScale->parent() : nullptr;
  Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  local.z = 0;
  return local;
}

float PinchZoom::Width() const { return objectToScale ? objectToScale->sizeDelta.x : 0; }

void PinchZoom::PlaceClamped(Vector3 position) {
  if (!objectToScale) return;
  clamper = Width() * 0.5f * (objectToScale->localScale.x - 1);
  objectToScale->localPosition = {std::clamp(position.x, -clamper, clamper), std::clamp(position.y, -clamper, clamper), 0};
}

void PinchZoom::OnPointerDown(const engine::PointerEventData& e) {
  if (!objectToScale || !paintEngine) return;
  oneFingerZoom = true;
  pointerDownPos = e.position;
  const engine::Input& input = engine().input;
  if (e.pointerId <= 0) {
    touchInside = true;
    const Vector3 p = Local(e.position), canvas = objectToScale->localPosition;
    offsetVector = {canvas.x - p.x, canvas.y - p.y, canvas.z};
    // Space with the left button pans the picture on a desktop instead of painting.
    panning_ = e.pointerId < 0 && input.GetKey(engine::Key::Space);
    panFrom_ = e.position;
    if (!SubMenusController::StickerMode && !panning_) paintEngine->ArmStroke();
  }
  if (e.pointerId == 1 && input.touchCount() >= 2) {
    midX = (input.GetTouch(0).position.x + input.GetTouch(1).position.x) / 2;
    midY = (input.GetTouch(0).position.y + input.GetTouch(1).position.y) / 2;
    const Vector3 mid = Local({midX, midY}), canvas = objectToScale->localPosition;
    offsetVector = {canvas.x - mid.x, canvas.y - mid.y, canvas.z};
    preNorm = {canvas.x - mid.x, canvas.y - mid.y, 0};
    norm = preNorm.Normalized();
    // The distance from the midpoint to the canvas position is kept as a share of the shown width,
    // so that it can grow with the picture: 100 units at a width of 800 give 0.125.
    const float scaled = Width() * objectToScale->localScale.x;
    magnitudeFactor = scaled > 0 ? preNorm.Magnitude() / scaled : 0;
    inputUpdated = true;
  }
  // A brush stroke waits kIntentDelay, which leaves time for a second finger to turn the press
  // into a pinch. A fill acts on release, so it needs no wait.
  CancelInvoke(kDrawIsIntended);
  if (FillMode())
    paintEngine->SetStrokeIntended(true);
  else
    Invoke(kDrawIsIntended, kIntentDelay, [this] { DrawIsIntended(); });
}

bool PinchZoom::ZoomOut() {
  if (!objectToScale || objectToScale->localScale.x <= 1) return false;
  objectToScale->localScale = {1, 1, 1};
  PlaceClamped({0, 0, 0});
  panning_ = false;
  return true;
}

void PinchZoom::DrawIsIntended() {
  if (paintEngine) paintEngine->SetStrokeIntended(true);
}

void PinchZoom::OnBeginDrag(const engine::PointerEventData& e) {
  CancelInvoke(kDrawIsIntended);
  // The mouse counts as the first finger: a quick mouse stroke would otherwise cancel its own start and
  // paint nothing.
  if (paintEngine && !FillMode() && e.pointerId <= 0) paintEngine->SetStrokeIntended(true);
}

void PinchZoom::OnDrag(const engine::PointerEventData& e) {
  if (!oneFingerZoom || engine().input.touchCount() != 1 || !FillMode() || !objectToScale) return;
  const Vector3 p = Local(e.position);
  preClampedPosition = {p.x + offsetVector.x, p.y + offsetVector.y, offsetVector.z};
  PlaceClamped(preClampedPosition);
}

void PinchZoom::OnPointerUp(const engine::PointerEventData& e) {
  pointerUpPos = e.position;
  CancelInvoke(kDrawIsIntended);
  if (paintEngine && FillMode() && Vector2::Distance(pointerDownPos, pointerUpPos) <= kTapDistance)
    paintEngine->Tap(e.position);
  if (e.pointerId <= 0) {
    touchInside = false;
    offsetVector = {};
    panning_ = false;
  }
  oneFingerZoom = false;
  inputUpdated = false;
}

// After a pause a pinch moves nothing until a first pointer goes down again.
void PinchZoom::OnApplicationPause(bool) { touchInside = false; }

void PinchZoom::Update() {
  if (!objectToScale || !paintEngine) return;
  const engine::Input& input = engine().input;
  WheelZoom();
  MousePan();
  if (input.touchCount() != 2 || !inputUpdated) return;
  // The finger left over after a pinch must not pan the canvas, so this stays off until a new
  // press.
  oneFingerZoom = false;
  t0 = input.GetTouch(0);
  t1 = input.GetTouch(1);
  CancelInvoke(kDrawIsIntended);
  paintEngine->SetStrokeIntended(false);  // a pinch never paints
  if (!touchInside) return;

  t0PrevPos = t0.position - t0.deltaPosition;
  t1PrevPos = t1.position - t1.deltaPosition;
  prevTouchDeltaMag = Vector2::Distance(t0PrevPos, t1PrevPos);
  touchDeltaMag = Vector2::Distance(t0.position, t1.position);
  deltaMagnitudeDiff = prevTouchDeltaMag - touchDeltaMag;
  // Spreading fingers make this negative, which enlarges the picture: going from 200 to 220 pixels
  // apart with a zoomSpeed of 0.01 gives -0.2, so the scale grows by 0.2.
  factor = deltaMagnitudeDiff * zoomSpeed;

  Vector3& scale = objectToScale->localScale;
  scale = {scale.x - factor, scale.y - factor, scale.z};
  if (scale.x < 1) scale = {1, 1, 1};
  if (scale.x > scaleMax) scale = {scaleMax, scaleMax, 1};

  clamper = Width() * 0.5f * (scale.x - 1);
  midX = (t0.position.x + t1.position.x) / 2;
  midY = (t0.position.y + t1.position.y) / 2;
  lenghtX = Width() * scale.x;
  const Vector3 mid = Local({midX, midY});
  // In x and y offsetVector and preNorm cancel out, leaving the midpoint plus the kept share of
  // the new width. With a share of 0.125 and a width of 1200 the canvas lies 150 from the midpoint
  // instead of 100, so the picture point between the fingers stays there.
  preClampedPosition = {mid.x + offsetVector.x + norm.x * magnitudeFactor * lenghtX - preNorm.x,
                        mid.y + offsetVector.y + norm.y * magnitudeFactor * lenghtX - preNorm.y,
                        offsetVector.z + lenghtX * norm.z * magnitudeFactor - preNorm.z};
  if (factor != 0 && !std::isnan(factor)) PlaceClamped(preClampedPosition);
}

bool PinchZoom::PointerOverCanvas(Vector2 screen) {
  // A hit on something nested in the canvas counts as the canvas too.
  for (engine::GameObject* g = engine().eventSystem().RaycastTop(screen); g; g = g->parent())
    if (g == objectToScale->gameObject()) return true;
  return false;
}

void PinchZoom::WheelZoom() {
  const engine::Input& input = engine().input;
  const float notches = input.mouseScrollDelta().y;
  const Vector2 pointer = input.mousePosition().xy();
  if (notches == 0 || input.touchCount() > 1 || !PointerOverCanvas(pointer)) return;
  const float before = objectToScale->localScale.x;
  // Negative notches shrink the picture. The inner max keeps the bounds in order should scaleMax
  // be below 1.
  const float after = std::clamp(before * std::pow(wheelZoomStep, notches), 1.0f, std::max(1.0f, scaleMax));
  if (after == before) return;
  // The picture point under the pointer stays under it.
  const Vector3 p = Local(pointer), canvas = objectToScale->localPosition;
  objectToScale->localScale = {after, after, 1};
  // With the canvas at 0 and the pointer at 100, going from scale 1 to 1.15 puts the canvas at -15
  // before clamping.
  PlaceClamped(p + (canvas - p) * (after / before));
}

void PinchZoom::MousePan() {
  const engine::Input& input = engine().input;
  const Vector2 pointer = input.mousePosition().xy();
  if (input.GetMouseButtonDown(2) && PointerOverCanvas(pointer)) {
    panning_ = true;
    panFrom_ = pointer;
  }
  if (!panning_) return;
  if (!input.GetMouseButton(2) && !input.GetMouseButton(0)) {
    panning_ = false;
    return;
  }
  const Vector3 delta = Local(pointer) - Local(panFrom_);
  panFrom_ = pointer;
  PlaceClamped(objectToScale->localPosition + delta);
}
