#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"

namespace engine {

// Base of widgets that react to the pointer: the interactable switch and the colour tint of the target
// graphic for the normal, pressed and disabled looks.
class Selectable : public Component {
public:
  bool interactable = true;
  // The graphic tinted by the state; when unset, the Graphic on this object (found on Awake).
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Returns true when interactable, active and enabled, and no CanvasGroup above (or on) its object is
  // switched to non-interactable.
  bool IsInteractable() const;
  // Returns true while a pointer that went down on it is held.
  bool isPressed() const { return !pressedBy_.empty(); }

  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override { return kPointerDown | kPointerUp; }
  void Awake() override;
  void OnEnable() override { RefreshTint(); }
  void OnDisable() override;
  void Update() override { RefreshTint(); }
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;

protected:
  void RefreshTint();

private:
  std::vector<int> pressedBy_;
};

}  // namespace engine
