/*
 * Keeps the list of pointers held on a widget and derives the graphic's tint from that list and
 * from IsInteractable. Pointer events and disabling change the list and tint again at once. Update
 * tints as well, so a switched CanvasGroup or interactable flag shows without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

void Selectable::Awake() { RefreshTint(); }

void Selectable::OnDisable() {
  pressedBy_.clear();
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId) == pressedBy_.end())
    pressedBy_.push_back(eventData.pointerId);
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  std::erase(pressedBy_, eventData.pointerId);
  RefreshTint();
}

void Selectable::RefreshTint() {
  // A graphic added after the widget is picked up here.
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  if (!targetGraphic) return;
  // Disabled wins over pressed: a widget made non-interactable in mid-press still has its pointer
  // in pressedBy_.
  if (!IsInteractable())
    targetGraphic->stateTint = disabledColor;
  else if (isPressed())
    targetGraphic->stateTint = pressedColor;
  else
    targetGraphic->stateTint = normalColor;
}

}  // namespace engine
