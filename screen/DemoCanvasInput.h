#pragma once

#include "engine/core/Component.h"

namespace Tinctor {
class Tinctor;
}

// The demo screen's pointer handler on the canvas: a press arms the stroke drivers at once (no zoom, no pan,
// no delay), and a release in fill mode fires the fill at the pointer.
class DemoCanvasInput : public engine::Component {
public:
  // The engine armed; when unset, the Tinctor on this object (found on Awake).
  Tinctor::Tinctor* paintEngine = nullptr;

  void Awake() override;
  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override { return engine::kPointerDown | engine::kPointerUp; }
  // Sets drawEnabled and drawIntended, so the stroke begins in the frame of the press.
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  // In fill mode calls DrawOnPointerUp, the fill of a tap.
  void OnPointerUp(const engine::PointerEventData& eventData) override;
};
