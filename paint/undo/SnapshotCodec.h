#pragma once

#include <cstdint>
#include <span>

#include "paint/Tinctor.h"

namespace Tinctor {

// The content of a snapshot file: the canvas bytes as runs of equal 4-byte pixels and stretches of other
// pixels, deflated. Flat paper and fills shrink to almost nothing, and reading back fills runs at memory speed.
//
// Layout: "TNC1", the canvas size in bytes and the size of the run stream (both 32-bit little-endian), then the
// zlib stream of the run stream. The run stream is a sequence of 32-bit little-endian headers: with the top bit
// set, the next pixel repeated (header & 0x7fffffff) times; else that many pixels follow as they are. Bytes after
// the last whole pixel follow the last record.
class SnapshotCodec {
public:
  SnapshotCodec() = delete;
  // Returns the file content for the canvas bytes.
  static Bytes Encode(std::span<const std::uint8_t> canvas);
  // Decodes file content into out (resized to expectedSize); false unless it is well formed and holds exactly
  // expectedSize bytes.
  static bool Decode(std::span<const std::uint8_t> file, std::size_t expectedSize, Bytes& out);
};

}  // namespace Tinctor
