/*
 * Polls the manager each frame and hides its object once the list settles.
 */
#include "ads/DisableWhenDataIsloaded.h"

#include "ads/Admanager.h"
#include "engine/core/GameObject.h"

void DisableWhenDataIsloaded::Update() {
  if (Admanager::instance && Admanager::instance->IsListSettled()) gameObject()->SetActive(false);
}
