/*
 * Invokes onClick for a press from code or a pointer click while the button is interactable; a
 * refused pointer click is dropped silently.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

bool Button::Press() {
  if (!IsInteractable()) {
    Log::Warning("Button: '" + gameObject()->name + "' is not interactable; the press is ignored");
    return false;
  }
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
