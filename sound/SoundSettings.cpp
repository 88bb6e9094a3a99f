/*
 * Flips the static switches of SoundManager, shows the result on marker images and writes both
 * switches to the store. Setup reads the store first and then enables the markers; each toggle
 * changes its switch and marker and saves last. Marker objects are looked up by name on every
 * call, so no pointer to a scene object is kept.
 */
#include "sound/SoundSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "sound/SoundManager.h"

namespace {

engine::GameObject* FindByName(engine::Scene& scene, const char* name) {
  engine::GameObject* found = nullptr;
  // The walk goes on after a match, so the test on found keeps the first object when several share
  // a name.
  scene.ForEachObject([&](engine::GameObject& g) {
    if (!found && g.name == name) found = &g;
  });
  return found;
}

}  // namespace

void SoundSettings::InitialiseSoundSettings() {
  SoundManager::LoadSwitches(engine().prefs);
  if (SoundManager::soundOn == 0) SetMarker("SoundOnOff", true);
  if (SoundManager::musicOn == 0) SetMarker("MusicOnOff", true);
}

void SoundSettings::SoundOnOff() {
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    SetMarker("SoundOnOff", true);
  } else {
    SoundManager::soundOn = 1;
    SetMarker("SoundOnOff", false);
  }
  StoreSwitches();
}

void SoundSettings::MusicOnOff() {
  SoundManager* sound = SoundManager::Instance(engine());
  if (SoundManager::musicOn == 1) {
    // Stopping needs the switch still on.
    if (sound) sound->Stop_MenuMusic();
    SoundManager::musicOn = 0;
    SetMarker("MusicOnOff", true);
  } else {
    // Play_MenuMusic does nothing unless musicOn is 1, so the switch is set before the call.
    SoundManager::musicOn = 1;
    if (sound) sound->Play_MenuMusic();
    SetMarker("MusicOnOff", false);
  }
  StoreSwitches();
}

void SoundSettings::SetMarker(const char* objectName, bool enabled) {
  engine::GameObject* g = FindByName(engine().activeScene(), objectName);
  engine::UIImage* marker = g ? g->GetComponent<engine::UIImage>() : nullptr;
  if (!marker) {
    engine::Log::Warning(std::string("Sound: no marker image on '") + objectName + "'");
    return;
  }
  marker->SetEnabled(enabled);
}

void SoundSettings::StoreSwitches() {
  engine().prefs.SetInt("SoundOn", SoundManager::soundOn);
  engine().prefs.SetInt("MusicOn", SoundManager::musicOn);
  if (!engine().prefs.Save()) engine::Log::Error("Sound: the sound switches could not be saved");
}
