/*
 * Opens SDL_mixer for the process and lends its channels and its single music stream to callers. A
 * successful start takes a fresh number from nextTicket_ and records it both with the caller and
 * in channelTickets_ or musicTicket_. Later calls hand the ticket back and have no effect once it
 * no longer matches. Ticket 0 means that nothing is held, and channelTickets_ keeps one entry for
 * each channel requested from the mixer.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
}  // namespace

int MixerVolume(float volume) {
  // The negated test sends NaN to 0 as well. A volume of 0.5 gives 64, and anything above 1 gives
  // 128.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

AudioDevice& AudioDevice::Get() {
  // One device per process, like the sound card it stands for. It is never closed: clips may be freed
  // during static destruction, and the mixer must still exist then.
  static AudioDevice device;
  // A shut-down of SDL's audio leaves open_ true, so SDL is asked as well.
  if (!device.open_ || SDL_WasInit(SDL_INIT_AUDIO) == 0) device.open_ = device.Open();
  return device;
}

bool AudioDevice::available() { return open_; }

bool AudioDevice::Open() {
  // Once the device failed for good, do not retry (and log) on every sound.
  if (failureLogged_) return false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device, sounds stay silent: ") + SDL_GetError());
    failureLogged_ = true;
    return false;
  }
  // Mix_OpenAudio may also fail after a shut-down of SDL's audio; close the stale mixer first.
  Mix_CloseAudio();
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    Log::Warning(std::string("Audio: cannot open the audio device, sounds stay silent: ") + Mix_GetError());
    failureLogged_ = true;
    return false;
  }
  Mix_AllocateChannels(kInitialChannels);
  // Clearing the tickets disowns sounds started before a reopening. nextTicket_ is not reset, so
  // an old ticket cannot match a new sound.
  channelTickets_.assign(kInitialChannels, 0);
  musicTicket_ = 0;
  return true;
}

// The range test must come before the index. A sound that ended by itself keeps its ticket until
// the channel is reused, so owning a channel does not mean that it is playing.
bool AudioDevice::Owns(int channel, std::uint64_t ticket) const {
  return open_ && ticket != 0 && channel >= 0 && channel < static_cast<int>(channelTickets_.size()) &&
         channelTickets_[channel] == ticket;
}

int AudioDevice::PlayChunk(Mix_Chunk* chunk, int loops, float volume, std::uint64_t& ticket) {
  ticket = 0;
  if (!open_ || !chunk) return -1;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 && static_cast<int>(channelTickets_.size()) < kMaxChannels) {
    // Doubles the channels from 16 up to 256. The ticket list grows with them, or the new
    // channel's index would lie past its end.
    int count = std::min(kMaxChannels, static_cast<int>(channelTickets_.size()) * 2);
    Mix_AllocateChannels(count);
    channelTickets_.resize(count, 0);
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) {
    Log::Warning("Audio: every channel is busy, a sound is dropped");
    return -1;
  }
  // The volume is set before the start, so the first samples are not heard at the old level.
  Mix_Volume(channel, MixerVolume(volume));
  channel = Mix_PlayChannel(channel, chunk, loops);
  if (channel < 0) {
    Log::Warning(std::string("Audio: cannot play a sound: ") + Mix_GetError());
    return -1;
  }
  // The ticket is issued only after the start succeeded, so a failed call leaves the caller with
  // 0. Storing it replaces the ticket of the channel's last user.
  ticket = nextTicket_++;
  channelTickets_[channel] = ticket;
  return channel;
}

bool AudioDevice::IsChunkPlaying(int channel, std::uint64_t ticket) const {
  // The ticket shows whether the channel was taken over, and Mix_Playing whether the sound ended.
  // A paused channel still counts as playing.
  return Owns(channel, ticket) && Mix_Playing(channel) != 0;
}

void AudioDevice::StopChunk(int channel, std::uint64_t ticket) {
  if (!Owns(channel, ticket)) return;
  Mix_HaltChannel(channel);
  channelTickets_[channel] = 0;
}

void AudioDevice::SetChunkVolume(int channel, std::uint64_t ticket, float volume) {
  if (Owns(channel, ticket)) Mix_Volume(channel, MixerVolume(volume));
}

void AudioDevice::PauseChunk(int channel, std::uint64_t ticket, bool paused) {
  if (!Owns(channel, ticket)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

bool AudioDevice::PlayMusic(Mix_Music* music, int loops, float volume, std::uint64_t& ticket) {
  ticket = 0;
  if (!open_ || !music) return false;
  Mix_VolumeMusic(MixerVolume(volume));
  if (Mix_PlayMusic(music, loops) != 0) {
    Log::Warning(std::string("Audio: cannot play music: ") + Mix_GetError());
    return false;
  }
  // Overwriting musicTicket_ disowns the source whose music was replaced, so its later stop, pause
  // or volume calls leave the new music alone.
  ticket = musicTicket_ = nextTicket_++;
  return true;
}

bool AudioDevice::IsMusicPlaying(std::uint64_t ticket) const {
  return open_ && ticket != 0 && ticket == musicTicket_ && Mix_PlayingMusic() != 0;
}

void AudioDevice::StopMusic(std::uint64_t ticket) {
  if (!open_ || ticket == 0 || ticket != musicTicket_) return;
  Mix_HaltMusic();
  musicTicket_ = 0;
}

void AudioDevice::SetMusicVolume(std::uint64_t ticket, float volume) {
  if (open_ && ticket != 0 && ticket == musicTicket_) Mix_VolumeMusic(MixerVolume(volume));
}

void AudioDevice::PauseMusic(std::uint64_t ticket, bool paused) {
  if (!open_ || ticket == 0 || ticket != musicTicket_) return;
  if (paused)
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}

}  // namespace engine
