#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"

namespace engine {

// Limits checked before any pixel is decoded.
inline constexpr std::uintmax_t kMaxPngFileBytes = 64u * 1024u * 1024u;
inline constexpr int kMaxPngSide = 8192;

// What one decode may cost. The defaults fit pictures of our own content; downloads pass smaller ones.
struct PngLimits {
  int maxWidth = kMaxPngSide;
  int maxHeight = kMaxPngSide;
  // Bytes of the decoded RGBA image.
  std::size_t maxDecodedBytes = std::size_t(kMaxPngSide) * kMaxPngSide * 4;
};

// Decodes PNG bytes into 8-bit sRGB RGBA with straight alpha, bottom row first, applying the file's gamma,
// chromaticities and sRGB chunk (or a known sRGB profile) as libpng's simplified reader does. On failure
// returns nothing and sets error. Refused before anything large is allocated: a chunk that claims more bytes
// than the file holds, a size over the limits. Text and other chunks that change no pixel are skipped unread.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string& error, const PngLimits& limits = {});
// Reads and decodes a PNG file; refuses files over kMaxPngFileBytes before reading them.
std::optional<Image> LoadPng(const std::string& path, std::string& error);
// Encodes RGBA (bottom row first) as PNG bytes; returns nothing on failure.
std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image, std::string& error);
// Writes a PNG file atomically (temporary file, then rename). Returns false with error set on failure.
bool SavePng(const std::string& path, const Image& image, std::string& error);
// Reads width and height from the header without decoding; nothing when the bytes are no PNG header.
std::optional<std::pair<int, int>> PeekPngSize(std::span<const std::uint8_t> bytes);

}  // namespace engine
