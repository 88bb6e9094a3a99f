/*
 * Packs, unpacks and checksums whole buffers in memory with zlib. Each call sets up and ends its
 * own stream, so calls share no state. Both directions pass Z_FINISH once, which works only
 * because the output buffer is sized beforehand: by the worst case when packing, by the caller
 * when unpacking.
 */
#include "engine/resources/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

std::vector<std::uint8_t> Compression::Deflate(std::span<const std::uint8_t> data, int level) {
  std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(data.size())));
  z_stream zs{};
  if (deflateInit(&zs, std::clamp(level, 1, 9)) != Z_OK) return {};
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&zs, Z_FINISH);
  // An empty result means failure, since even empty input gives a stream of some bytes.
  out.resize(result == Z_STREAM_END ? zs.total_out : 0);
  deflateEnd(&zs);
  return out;
}

bool Compression::Inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
  // zlib counts in uInt, so a larger size would be cut short by the casts below.
  if (stream.size() > UINT_MAX || out.size() > UINT_MAX) return false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(stream.data());
  zs.avail_in = static_cast<uInt>(stream.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&zs, Z_FINISH);
  // The whole stream, ending exactly where out is full.
  const bool ok = result == Z_STREAM_END && zs.avail_out == 0 && zs.avail_in == 0;
  inflateEnd(&zs);
  return ok;
}

std::uint32_t Compression::Crc32(std::span<const std::uint8_t> data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t at = 0;
  while (at < data.size()) {
    // Pieces of at most 1 GiB fit zlib's uInt length: 2.5 GiB goes in as 1, 1 and 0.5, with crc
    // carried along.
    const auto n = static_cast<uInt>(std::min<std::size_t>(data.size() - at, 1u << 30));
    crc = crc32(crc, data.data() + at, n);
    at += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace engine
