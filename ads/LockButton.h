#pragma once

#include "engine/core/Component.h"

// On each lock overlay of a shade or sticker button: a touch starts a rewarded video that unlocks that item.
// The overlay is a direct child of the item's button, whose position among its siblings names the item.
class LockButton : public engine::Component {
public:
  // Shade overlays: record the shade (the palette is already recorded) and start the video.
  void UnlockShade();
  // Sticker overlays: record the sticker and start the video.
  void UnlockSticker();
  void StartUnlockForVideo();

private:
  // Returns false (logged) when the overlay has no parent button.
  bool Record(bool shade);
};
