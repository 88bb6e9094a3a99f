#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

constexpr int kSampleRate = 22050;

// Mono 16-bit sounds at kSampleRate, synthesised from sine and triangle voices.
std::vector<std::int16_t> MakeClick();
std::vector<std::int16_t> MakeShutter();
// Short, soft effects of the paint screen, one for each thing a child does there.
std::vector<std::int16_t> MakeFillSound();
std::vector<std::int16_t> MakeStampSound();
std::vector<std::int16_t> MakeStickerPlacedSound();
std::vector<std::int16_t> MakeStickerDeletedSound();
// About 30 s tunes whose last sample leads straight into the first, for looping.
std::vector<std::int16_t> MakeMenuMusic();
std::vector<std::int16_t> MakeGameplayMusic();

// The bytes of a canonical 44-byte-header PCM WAV file.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples);
bool SaveWav(const std::vector<std::int16_t>& samples, const std::string& path);

// Vorbis quality of the music (-0.1 to 1): well above what a tablet's speaker can tell from the
// original, at a tenth of the WAV's size.
constexpr float kOggQuality = 0.5f;

// The bytes of a mono Ogg Vorbis file at kSampleRate; empty when the encoder fails. Decoded, it holds
// exactly samples.size() samples, so a tune still loops on its last sample.
std::vector<std::uint8_t> OggBytes(const std::vector<std::int16_t>& samples);
bool SaveOgg(const std::vector<std::int16_t>& samples, const std::string& path);

}  // namespace contentgen
