#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}
namespace Tinctor {
class StrokeInput;
}

// The pointer handler of the canvas area. One pointer paints (after kIntentDelay for brushes, at once for the
// fill bucket, whose tap fires on release); two fingers zoom the canvas about their midpoint and move it with
// them and never paint; in fill mode one finger pans a zoomed canvas. On a desktop the mouse wheel zooms about
// the pointer and the middle button, or space with the left button, pans. The canvas's scale stays within
// [1, scaleMax] and its position within half the width it grew by, so it always covers its window.
// Positions are taken in the local space of the canvas's parent. It tells the paint engine only when a stroke
// may start, whether it is meant, and where a fill tap lands; the engine follows the stroke itself.
class PinchZoom : public engine::Component {
public:
  static constexpr float kIntentDelay = 0.05f;
  // A fill-mode tap fires when the pointer moved at most this many screen pixels from its press.
  static constexpr float kTapDistance = 10;

  float zoomSpeed = 0;
  float scaleMax = 1;
  engine::RectTransform* objectToScale = nullptr;
  Tinctor::StrokeInput* paintEngine = nullptr;
  // Desktop: each notch of the wheel multiplies the scale by this.
  float wheelZoomStep = 1.15f;

  float factor = 0;
  float prevTouchDeltaMag = 0;
  float touchDeltaMag = 0;
  float deltaMagnitudeDiff = 0;
  float clamper = 0;
  float midX = 0, midY = 0;
  float magnitudeFactor = 0;
  float lenghtX = 0;
  engine::Touch t0, t1;
  engine::Vector2 t0PrevPos, t1PrevPos;
  engine::Vector3 offsetVector;
  engine::Vector3 preClampedPosition;
  engine::Vector3 preNorm;
  engine::Vector3 norm;
  bool touchInside = false;
  bool oneFingerZoom = false;
  bool inputUpdated = false;
  engine::Vector2 pointerDownPos, pointerUpPos;

  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override {
    return engine::kPointerDown | engine::kPointerUp | engine::kBeginDrag | engine::kDrag;
  }
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  // The pinch of two fingers; on a desktop also the wheel and the pan.
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Shows the whole picture again: scale 1, centred. Returns false, doing nothing, when it was not zoomed.
  bool ZoomOut();
  // Lets the pointer that went down paint (the delayed call "DrawIsIntended").
  void DrawIsIntended();

private:
  bool FillMode() const;
  // A screen point in the local space of the canvas's parent.
  engine::Vector3 Local(engine::Vector2 screen) const;
  float Width() const;
  // Sets the canvas position within ±clamper for its current scale.
  void PlaceClamped(engine::Vector3 position);
  void WheelZoom();
  void MousePan();
  bool PointerOverCanvas(engine::Vector2 screen);

  bool panning_ = false;
  engine::Vector2 panFrom_;
};
