#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Plays its clip. Without an audio device it stays silent but keeps its state: playing from Play until
// Stop, or until the clip's length has passed for a clip that does not loop.
class AudioSource : public Component {
public:
  std::shared_ptr<AudioClip> clip;
  // Takes effect at the next Play.
  bool loop = false;
  // Plays the clip when the component first runs and whenever it is enabled again.
  bool playOnAwake = false;

  // Starts the clip from its beginning (a source that is playing restarts). Does nothing without a clip
  // or while the source is disabled (logged).
  void Play();
  void Stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  // Clamped to 0..1; applies to a sound already playing.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }
  void OnApplicationPause(bool paused) override;

private:
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  float volume_ = 1;
  bool mute_ = false;
  bool started_ = false;
  // What is playing: the clip is kept alive while it plays, even if `clip` is replaced.
  std::shared_ptr<AudioClip> playing_;
  bool playingLoops_ = false;
  int channel_ = -1;
  std::uint64_t ticket_ = 0;
  double silentEndsAt_ = 0;  // frame time; 0: until stopped
};

}  // namespace engine
