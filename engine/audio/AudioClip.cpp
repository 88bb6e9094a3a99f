/*
 * Turns a sound file into a clip that owns an SDL_mixer chunk or music stream, or neither when no
 * device is open. Load fetches the device before any mixer load call, because SDL_mixer needs an
 * open device to decode a sample into its format. The destructor frees whatever was loaded.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {

// Loading converted the chunk to the device's format, so its bytes are divided by the device's
// byte rate: 176400 bytes at 44100 Hz, stereo, 16 bits last 1 second. An unknown format gives 0.
float ChunkSeconds(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  if (bytesPerSample <= 0) return 0;
  return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

// Without a device the clip is only checked: a WAV is decoded by SDL to learn its length.
bool ProbeSilent(const std::string& path, float& seconds, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  char first = 0;
  // Reading one byte also turns away an empty file.
  if (!in || !in.get(first)) {
    error = "cannot read the file";
    return false;
  }
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  seconds = 0;
  // Any other extension passes with length 0, since only its readability was tested.
  if (ext != ".wav") return true;
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &bytes)) {
    error = SDL_GetError();
    return false;
  }
  // The buffer is still in the file's own format here, so the rate and channels come from
  // wavFormat and not from the device.
  int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  if (wavFormat.freq > 0 && bytesPerFrame > 0) seconds = static_cast<float>(bytes) / (wavFormat.freq * bytesPerFrame);
  SDL_FreeWAV(buffer);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, Kind kind) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Audio: no sound file " + path);
    return nullptr;
  }
  // The constructor is private, so make_shared cannot be used. From here on, an early return
  // destroys the clip and frees what it holds.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::filesystem::path(path).stem().string();
  clip->kind_ = kind;
  AudioDevice& device = AudioDevice::Get();
  if (!device.available()) {
    std::string error;
    if (!ProbeSilent(path, clip->length_, error)) {
      Log::Warning("Audio: cannot read " + path + ": " + error);
      return nullptr;
    }
    return clip;
  }
  if (kind == Kind::Stream) {
    clip->music_ = Mix_LoadMUS(path.c_str());
    if (!clip->music_) {
      Log::Warning("Audio: cannot read " + path + ": " + Mix_GetError());
      return nullptr;
    }
    double seconds = Mix_MusicDuration(clip->music_);
    // Mix_MusicDuration is negative when it fails, which becomes 0, the unknown length.
    clip->length_ = seconds > 0 ? static_cast<float>(seconds) : 0;
  } else {
    clip->chunk_ = Mix_LoadWAV(path.c_str());
    if (!clip->chunk_) {
      Log::Warning("Audio: cannot read " + path + ": " + Mix_GetError());
      return nullptr;
    }
    clip->length_ = ChunkSeconds(clip->chunk_);
  }
  return clip;
}

AudioClip::~AudioClip() {
  // Freeing stops the channels (or the stream) that still play this clip.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

}  // namespace engine
