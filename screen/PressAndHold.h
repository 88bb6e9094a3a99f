#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

// A button that acts while it is held: onPress runs when a pointer goes down on it, onRelease when that
// pointer goes up (wherever it is) or the button is switched off meanwhile.
class PressAndHold : public engine::Selectable {
public:
  engine::Listeners<> onPress;
  engine::Listeners<> onRelease;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnDisable() override;

private:
  bool held_ = false;
};
