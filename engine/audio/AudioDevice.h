#pragma once

#include <cstdint>
#include <vector>

#include <SDL_mixer.h>

namespace engine {

// The process's one mixer device, opened on first use. Sources hold a ticket for what they started, so a
// channel (or the music stream) that has since been taken over by another source no longer counts as theirs.
class AudioDevice {
public:
  // The device of this process; opening is attempted on the first call (and again if SDL's audio was shut down).
  static AudioDevice& Get();

  // Returns true when sound can be heard (a device is open).
  bool available();

  // Starts a chunk on a free channel; returns the channel, or -1. loops: -1 forever, 0 once.
  int PlayChunk(Mix_Chunk* chunk, int loops, float volume, std::uint64_t& ticket);
  bool IsChunkPlaying(int channel, std::uint64_t ticket) const;
  void StopChunk(int channel, std::uint64_t ticket);
  void SetChunkVolume(int channel, std::uint64_t ticket, float volume);
  void PauseChunk(int channel, std::uint64_t ticket, bool paused);

  // The single music stream: a new one replaces the one playing.
  bool PlayMusic(Mix_Music* music, int loops, float volume, std::uint64_t& ticket);
  bool IsMusicPlaying(std::uint64_t ticket) const;
  void StopMusic(std::uint64_t ticket);
  void SetMusicVolume(std::uint64_t ticket, float volume);
  void PauseMusic(std::uint64_t ticket, bool paused);

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

private:
  AudioDevice() = default;
  bool Open();
  bool Owns(int channel, std::uint64_t ticket) const;

  bool open_ = false;
  bool failureLogged_ = false;
  std::vector<std::uint64_t> channelTickets_;
  std::uint64_t musicTicket_ = 0;
  std::uint64_t nextTicket_ = 1;
};

// Mixer volume (0..128) of a volume in 0..1.
int MixerVolume(float volume);

}  // namespace engine
