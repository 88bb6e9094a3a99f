#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// A sound loaded from a WAV or OGG file. A Sample is decoded into memory and can play on many sources
// at once; a Stream is decoded while it plays and only one stream is heard at a time (music).
class AudioClip {
public:
  enum class Kind { Sample, Stream };

  // Loads the file. Returns nothing (logged) when it is missing or cannot be decoded. Without an audio
  // device the clip is still made (when the file is readable), so that sources keep their state; it is silent.
  static std::shared_ptr<AudioClip> Load(const std::string& path, Kind kind = Kind::Sample);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;  // the file name without its extension
  Kind kind() const { return kind_; }
  // Seconds; 0 when unknown.
  float length() const { return length_; }
  // False for a silent clip made without an audio device.
  bool audible() const { return chunk_ || music_; }

  Mix_Chunk* chunk() const { return chunk_; }
  _Mix_Music* music() const { return music_; }

private:
  AudioClip() = default;

  Kind kind_ = Kind::Sample;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
};

}  // namespace engine
