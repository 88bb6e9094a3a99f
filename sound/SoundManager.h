#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Engine;
class GameObject;
class KeyValueStore;
class Scene;
}  // namespace engine

// The app's audio: a button click, the menu and gameplay tunes, a camera shutter and the paint screen's effects
// (a fill, a stamp, a sticker placed, a sticker deleted), each an audio source on a child object, played or
// stopped under two persisted switches. One long-lived instance survives scene changes.
class SoundManager : public engine::Component {
public:
  // 1: enabled, 0: disabled. Shared by every instance; replaced by "MusicOn" and "SoundOn" from the store.
  static inline int musicOn = 1;
  static inline int soundOn = 1;
  static inline bool forceTurnOff = false;
  // The cached instance; see Instance.
  static inline SoundManager* instance = nullptr;

  engine::AudioSource* buttonClick = nullptr;
  engine::AudioSource* menuMusic = nullptr;
  engine::AudioSource* gameplayMusic = nullptr;
  engine::AudioSource* takePhoto = nullptr;
  engine::AudioSource* fill = nullptr;
  engine::AudioSource* stamp = nullptr;
  engine::AudioSource* stickerPlaced = nullptr;
  engine::AudioSource* stickerDeleted = nullptr;

  // The cached instance; when there is none, the first SoundManager of the loaded scenes (cached), or null.
  static SoundManager* Instance(engine::Engine& engine);
  // Reads the switches from the store when they were ever saved ("SoundOn" present; a missing "MusicOn" is 0).
  static void LoadSwitches(const engine::KeyValueStore& store);

  // Effects play only while soundOn is 1, and only from a source with a clip.
  void Play_ButtonClick();
  void Play_TakePhotoSound();
  void Play_Fill();
  void Play_Stamp();
  void Play_StickerPlaced();
  void Play_StickerDeleted();
  // Music plays and stops only while musicOn is 1 (stopping too), and only on a source with a clip.
  void Play_MenuMusic();
  void Stop_MenuMusic();
  void Play_GameplayMusic();
  void Stop_GameplayMusic();

  // Lowers the volume by step each frame until it is 0, then stops the source and restores its volume.
  engine::Routine FadeOut(engine::AudioSource* source, float step);
  // Starts FadeOut as the routine "FadeOut".
  void StartFadeOut(engine::AudioSource* source, float step);
  // Mute or unmute the audio source of every direct child of this object.
  void MuteAllSounds();
  void UnmuteAllSounds();

  void Start() override;
  void OnDestroy() override;
  ~SoundManager() override;

private:
  void PlayEffect(engine::AudioSource* source);
  void SetMuteOfChildren(bool mute);
};

// Builds the long-lived "SoundManager" object (a scene root) with the children "ButtonClick", "MenuMusic",
// "GameplayMusic", "TakePhoto", "Fill", "Stamp", "StickerPlaced" and "StickerDeleted" and the packaged sounds; the two tunes loop. A missing sound file leaves
// its source without a clip (logged), which every play skips.
SoundManager* CreateSoundManager(engine::Scene& scene);
