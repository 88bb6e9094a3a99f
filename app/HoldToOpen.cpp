/*
 * Turns a press kept down into one onHeld call: Update adds up frame time, while letting go,
 * losing interactability or being disabled sets it back to zero, so the hold must be unbroken.
 */
#include "app/HoldToOpen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

void HoldToOpen::Update() {
  Selectable::Update();
  if (!isPressed() || !IsInteractable()) {
    Reset();
    return;
  }
  held_ += engine().time.deltaTime;
  if (ring) ring->fillAmount = std::min(1.0f, held_ / holdSeconds);
  // Once per hold: the pointer must be lifted before the next.
  if (!fired_ && held_ >= holdSeconds) {
    fired_ = true;
    onHeld.Invoke();
  }
}

void HoldToOpen::OnDisable() {
  Selectable::OnDisable();
  Reset();
}

void HoldToOpen::Reset() {
  held_ = 0;
  fired_ = false;
  if (ring) ring->fillAmount = 0;
}
