/*
 * Maps the two sound switches to a sprite, a colour and a badge on every frame; a missing sprite
 * leaves the current picture and changes only its colour.
 */
#include "sound/SoundButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "sound/SoundManager.h"

void SoundButtonLook::Refresh() {
  if (icon) {
    const bool off = SoundManager::musicOn == 0;
    if (const auto& sprite = off ? musicOffSprite : musicOnSprite) icon->sprite = sprite;
    icon->color = off ? musicOffColor : musicOnColor;
  }
  const bool badge = SoundManager::soundOn == 0;
  if (soundOffBadge && soundOffBadge->activeSelf() != badge) soundOffBadge->SetActive(badge);
}
