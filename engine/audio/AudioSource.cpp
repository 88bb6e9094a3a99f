/*
 * Plays one clip at a time through AudioDevice, or pretends to when there is no sound. Play stores
 * the clip in playing_, and the later calls work on that, so clip may be changed meanwhile. A
 * nonzero ticket_ means that the mixer was given the sound; a zero ticket_ with playing_ set means
 * silent playing, timed by the engine's clock. Stop puts all of this back to rest, and Play calls
 * it before each start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("Audio: '" + gameObject()->name + "' has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play the disabled source '" + gameObject()->name + "'");
    return;
  }
  // Must run before playing_ changes, because Stop reads the old clip's kind to choose between the
  // music stream and a channel.
  Stop();
  playing_ = clip;
  playingLoops_ = loop;
  AudioDevice& device = AudioDevice::Get();
  int loops = loop ? -1 : 0;
  if (device.available() && playing_->audible()) {
    if (playing_->kind() == AudioClip::Kind::Stream) {
      // A refused start leaves ticket_ at 0. With playing_ still set, isPlaying would take that
      // for silent playing without an end.
      if (!device.PlayMusic(playing_->music(), loops, EffectiveVolume(), ticket_)) playing_.reset();
    } else {
      channel_ = device.PlayChunk(playing_->chunk(), loops, EffectiveVolume(), ticket_);
      if (channel_ < 0) playing_.reset();
    }
    return;
  }
  // Silent: the source plays for the clip's length, as it would be heard.
  float length = playing_->length();
  // A 2 s clip started at time 10 ends at 12. A looping clip or one of unknown length gets 0 and
  // plays until Stop.
  silentEndsAt_ = !loop && length > 0 ? engine().time.time + length : 0;
}

void AudioSource::Stop() {
  if (!playing_) return;
  AudioDevice& device = AudioDevice::Get();
  if (ticket_ != 0) {
    if (playing_->kind() == AudioClip::Kind::Stream)
      device.StopMusic(ticket_);
    else
      device.StopChunk(channel_, ticket_);
  }
  playing_.reset();
  channel_ = -1;
  ticket_ = 0;
  silentEndsAt_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (ticket_ != 0) {
    AudioDevice& device = AudioDevice::Get();
    return playing_->kind() == AudioClip::Kind::Stream ? device.IsMusicPlaying(ticket_)
                                                       : device.IsChunkPlaying(channel_, ticket_);
  }
  if (playingLoops_ || silentEndsAt_ == 0) return true;
  return engine().time.time < silentEndsAt_;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // With nothing in the mixer the volume is just kept, and the next Play uses it.
  if (!playing_ || ticket_ == 0) return;
  AudioDevice& device = AudioDevice::Get();
  if (playing_->kind() == AudioClip::Kind::Stream)
    device.SetMusicVolume(ticket_, EffectiveVolume());
  else
    device.SetChunkVolume(channel_, ticket_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Sends the effective volume to a sound already playing. volume_ itself does not change, so
  // unmuting brings the old level back.
  SetVolume(volume_);
}

void AudioSource::Start() {
  // Set even when nothing plays now, so that a later OnEnable may play.
  started_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
  // The first enabling happens before the clip is assigned; Start plays then.
  if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  if (!playing_ || ticket_ == 0) return;
  AudioDevice& device = AudioDevice::Get();
  if (playing_->kind() == AudioClip::Kind::Stream)
    device.PauseMusic(ticket_, paused);
  else
    device.PauseChunk(channel_, ticket_, paused);
}

}  // namespace engine
