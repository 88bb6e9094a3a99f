#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The settings screen's two toggles. The objects "SoundOnOff" and "MusicOnOff" each carry an image that, when
// enabled, marks its switch as off; the scene starts with both images disabled.
class SoundSettings : public engine::Component {
public:
  // Reloads the switches from the store and shows the marker of each switch that is off.
  void InitialiseSoundSettings();
  // Flip the sound-effects / music switch, update its marker, and store both switches.
  void SoundOnOff();
  void MusicOnOff();

  void Start() override { InitialiseSoundSettings(); }

private:
  void SetMarker(const char* objectName, bool enabled);
  void StoreSwitches();
};
