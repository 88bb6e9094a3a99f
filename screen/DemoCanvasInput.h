#pragma once

#include "engine/core/Component.h"

namespace Tinctor {
class StrokeInput;
}

// The demo screen's pointer handler on the canvas: a press arms the stroke drivers at once (no zoom, no pan,
// no delay), and a release in fill mode fires the fill at the pointer.
class DemoCanvasInput : public engine::Component {
public:
  // The engine armed; when unset, the Tinctor on this object (found on Awake).
  Tinctor::StrokeInput* paintEngine = nullptr;

  void Awake() override;
  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override { return engine::kPointerDown | engine::kPointerUp; }
  // Arms the stroke and calls it meant, so it begins in the frame of the press.
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  // In fill mode hands the release over as the fill's tap.
  void OnPointerUp(const engine::PointerEventData& eventData) override;
};
