#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// zlib streams: deflate, inflate and CRC-32.
class Compression {
public:
  Compression() = delete;
  // Returns the zlib stream of data at the given level (1 fastest .. 9 smallest).
  static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> data, int level);
  // Inflates a zlib stream into out, which must be filled exactly; false on a damaged stream, or on one that
  // holds more or fewer bytes.
  static bool Inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);
  // CRC-32 of data.
  static std::uint32_t Crc32(std::span<const std::uint8_t> data);
};

}  // namespace engine
