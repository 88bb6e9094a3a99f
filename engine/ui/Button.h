#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Listeners.h"

namespace engine {

// A widget that runs its click handlers when tapped: pointer down and up on it without a drag.
class Button : public Selectable {
public:
  Listeners<> onClick;

  // Runs the click handlers as a tap would. Returns false (logged) when the button is not interactable.
  bool Press();

  unsigned PointerEventsHandled() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
