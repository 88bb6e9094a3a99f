#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Image.h"

namespace engine {

// What one JPEG decode may cost and how small it may come out.
struct JpegLimits {
  // Refused before any pixel is decoded when the header declares more.
  long long maxPixels = 50'000'000;
  // When not 0, a large photo is decoded scaled down by libjpeg's DCT scaling (a multiple of 1/8, chosen
  // before decoding, so the full size is never held) as far as its longer side stays at least this long.
  int atLeastLongerSide = 0;
};

// Whether the bytes start as a JPEG file does (the start-of-image marker and the next marker's first byte).
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// Width and height from the header, reading no pixel; nothing when the bytes hold no readable JPEG header.
std::optional<std::pair<int, int>> PeekJpegSize(std::span<const std::uint8_t> bytes);

// Decodes JPEG bytes (baseline or progressive, greyscale, colour or CMYK) into RGBA, bottom row first, turned
// and mirrored the way its Exif orientation says, so it stands as it was taken.
// Refused with error set: no JPEG, a header over the limits, and damage that would show as made-up pixels,
// such as a file cut short (libjpeg would otherwise fill the rest in grey).
std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, const JpegLimits& limits = {});

// The image turned or mirrored by an Exif orientation (1 to 8; any other value leaves it as it is).
Image Oriented(const Image& image, int orientation);

// Encodes RGBA (bottom row first; alpha dropped) as a colour JPEG of the quality (1 to 100).
std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Image& image, int quality, std::string& error);

}  // namespace engine
