#pragma once

#include "engine/core/Component.h"

// On each lock overlay of a shade or sticker button: a touch starts a rewarded video that unlocks that item.
class LockButton : public engine::Component {
public:
  // The shade position or sticker number this overlay locks, set by the scene; -1 for none.
  int item = -1;

  // Shade overlays: record the shade (the palette is already recorded) and start the video.
  void UnlockShade();
  // Sticker overlays: record the sticker and start the video.
  void UnlockSticker();
  void StartUnlockForVideo();

private:
  // Returns false (logged) when the overlay was given no item.
  bool Record(bool shade);
};
