/*
 * Builds one audio object with a child source per sound, and plays or stops these sources under
 * two static switches. LoadSwitches fills the switches from the store, and each play reads them at
 * the moment of the call, so changing a switch does not by itself silence a source that is
 * running. Instance looks the manager up on first use and keeps it in a static pointer, which
 * destruction clears. Fading and muting act on the sources directly and ignore the switches.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/resources/Resources.h"

namespace {

bool HasClip(const engine::AudioSource* source) { return source && source->clip; }

engine::AudioSource* MakeSource(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                const std::string& file, bool music) {
  engine::GameObject* g = scene.CreateObject(name, parent->transform(), false);
  auto* source = g->AddComponent<engine::AudioSource>();
  source->loop = music;
  const std::string path = engine::Resources::PathOf(file);
  if (path.empty()) {
    engine::Log::Warning("Sound: no packaged file " + file + "; '" + name + "' stays silent");
    // The silent source is still returned, so CreateSoundManager can set a volume on it without a
    // check; HasClip filters it out at each play.
    return source;
  }
  source->clip = engine::AudioClip::Load(path, music ? engine::AudioClip::Kind::Stream : engine::AudioClip::Kind::Sample);
  return source;
}

}  // namespace

SoundManager* SoundManager::Instance(engine::Engine& engine) {
  if (!instance) instance = engine.FindObjectOfType<SoundManager>();
  return instance;
}

void SoundManager::LoadSwitches(const engine::KeyValueStore& store) {
  // SoundSettings writes both keys together, so the presence of this one stands for both. Without
  // it the switches keep their current values, which are 1 on a first run.
  if (!store.HasKey("SoundOn")) return;
  musicOn = store.GetInt("MusicOn", 0);
  soundOn = store.GetInt("SoundOn", 0);
}

void SoundManager::Start() {
  forceTurnOff = false;
  engine().DontDestroyOnLoad(gameObject());
  LoadSwitches(engine().prefs);
  engine::DisableScreenSleep();
}

void SoundManager::OnDestroy() {
  // The comparison matters when a second instance goes away: the cached pointer to the other one
  // must stay.
  if (instance == this) instance = nullptr;
}

SoundManager::~SoundManager() {
  // Repeats the check of OnDestroy, so the static pointer does not outlive this object even if
  // Instance cached it again in between.
  if (instance == this) instance = nullptr;
}

void SoundManager::Play_ButtonClick() { PlayEffect(buttonClick); }

void SoundManager::Play_TakePhotoSound() { PlayEffect(takePhoto); }
void SoundManager::Play_Fill() { PlayEffect(fill); }
void SoundManager::Play_Stamp() { PlayEffect(stamp); }
void SoundManager::Play_StickerPlaced() { PlayEffect(stickerPlaced); }
void SoundManager::Play_StickerDeleted() { PlayEffect(stickerDeleted); }

void SoundManager::PlayEffect(engine::AudioSource* source) {
  if (HasClip(source) && soundOn == 1) source->Play();
}

void SoundManager::Play_MenuMusic() {
  if (HasClip(menuMusic) && musicOn == 1) menuMusic->Play();
}

void SoundManager::Stop_MenuMusic() {
  if (HasClip(menuMusic) && musicOn == 1) menuMusic->Stop();
}

void SoundManager::Play_GameplayMusic() {
  if (HasClip(gameplayMusic) && musicOn == 1) gameplayMusic->Play();
}

void SoundManager::Stop_GameplayMusic() {
  if (HasClip(gameplayMusic) && musicOn == 1) gameplayMusic->Stop();
}

engine::Routine SoundManager::FadeOut(engine::AudioSource* source, float step) {
  if (!source) co_return;
  const float startVolume = source->volume();
  // A negative step would raise the volume for ever; it counts as no step at all.
  step = std::max(step, 0.0f);
  while (true) {
    // Tested before lowering, so the stop comes one frame after the volume reaches 0. From 0.5
    // with a step of 0.2 the volume goes 0.3, 0.1, 0, and the next pass stops the source and puts
    // 0.5 back for its next play.
    if (source->volume() == 0) {
      source->Stop();
      source->SetVolume(startVolume);
      co_return;
    }
    // The clamp makes the last step land exactly on 0, which the equality test above relies on.
    source->SetVolume(std::max(source->volume() - step, 0.0f));
    co_await engine::NextFrame{};
  }
}

void SoundManager::StartFadeOut(engine::AudioSource* source, float step) {
  StartCoroutine("FadeOut", FadeOut(source, step));
}

// Muting leaves both switches as they are, so unmuting does not turn on anything the user has
// switched off.
void SoundManager::MuteAllSounds() { SetMuteOfChildren(true); }
void SoundManager::UnmuteAllSounds() { SetMuteOfChildren(false); }

void SoundManager::SetMuteOfChildren(bool mute) {
  for (const auto& child : gameObject()->children())
    if (auto* source = child->GetComponent<engine::AudioSource>()) source->SetMute(mute);
}

SoundManager* CreateSoundManager(engine::Scene& scene) {
  engine::GameObject* g = scene.CreateObject("SoundManager", nullptr, false);
  auto* manager = g->AddComponent<SoundManager>();
  manager->buttonClick = MakeSource(scene, g, "ButtonClick", "sounds/click.wav", false);
  manager->menuMusic = MakeSource(scene, g, "MenuMusic", "sounds/music_menu.ogg", true);
  manager->gameplayMusic = MakeSource(scene, g, "GameplayMusic", "sounds/music_gameplay.ogg", true);
  manager->takePhoto = MakeSource(scene, g, "TakePhoto", "sounds/shutter.wav", false);
  manager->fill = MakeSource(scene, g, "Fill", "sounds/fill.wav", false);
  manager->stamp = MakeSource(scene, g, "Stamp", "sounds/stamp.wav", false);
  manager->stickerPlaced = MakeSource(scene, g, "StickerPlaced", "sounds/sticker_placed.wav", false);
  manager->stickerDeleted = MakeSource(scene, g, "StickerDeleted", "sounds/sticker_deleted.wav", false);
  manager->menuMusic->SetVolume(0.6f);
  manager->gameplayMusic->SetVolume(0.5f);
  return manager;
}
