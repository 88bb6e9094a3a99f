/*
 * Fires onClick by two routes, a press made from code and a pointer click, each ignored while the
 * button is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
