/*
 * Pairs each onPress with one onRelease: held_ ignores further presses until a release or a
 * switch-off clears it, which happens before the listeners run.
 */
#include "screen/PressAndHold.h"

void PressAndHold::OnPointerDown(const engine::PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (held_ || !IsInteractable()) return;
  held_ = true;
  onPress.Invoke();
}

void PressAndHold::OnPointerUp(const engine::PointerEventData& eventData) {
  Selectable::OnPointerUp(eventData);
  if (!held_) return;
  held_ = false;
  onRelease.Invoke();
}

void PressAndHold::OnDisable() {
  Selectable::OnDisable();
  if (!held_) return;
  held_ = false;
  onRelease.Invoke();
}
