/*
 * Turns a canvas into a compact file image and back. Encode splits the pixels into repeats and
 * literal stretches, deflates those records and puts both sizes in front. Decode checks the
 * header, inflates the records and replays them until the pixel count is reached. Each record's
 * length is checked against what remains before it is copied, and a late failure can leave out
 * partly filled.
 */
#include "paint/undo/SnapshotCodec.h"

#include <cstring>

#include "engine/resources/Compression.h"

namespace Tinctor {

namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'N', 'C', '1'};
constexpr std::uint32_t kRepeat = 0x80000000u;
constexpr std::size_t kHeader = 12;
// Pixels this similar in a row are cheaper as a repeat than inside a stretch of literals.
constexpr std::size_t kMinRepeat = 3;

// Shifting fixes the order as low byte first on every machine: 0x01020304 is stored as 04 03 02
// 01.
void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Append(Bytes& out, const std::uint8_t* p, std::size_t n) {
  if (n == 0) return;
  const std::size_t at = out.size();
  out.resize(at + n);
  std::memcpy(out.data() + at, p, n);
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t Pixel(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace

Bytes SnapshotCodec::Encode(std::span<const std::uint8_t> canvas) {
  const std::size_t pixels = canvas.size() / 4;
  Bytes runs;
  runs.reserve(canvas.size() / 8 + 64);
  std::size_t i = 0, literalFrom = 0;
  const auto flushLiterals = [&](std::size_t end) {
    while (literalFrom < end) {
      // The cap keeps the count below the top bit, which would otherwise mark the stretch as a
      // repeat.
      const std::size_t n = std::min<std::size_t>(end - literalFrom, kRepeat - 1);
      PutU32(runs, static_cast<std::uint32_t>(n));
      Append(runs, canvas.data() + 4 * literalFrom, 4 * n);
      literalFrom += n;
    }
  };
  while (i < pixels) {
    const std::uint32_t w = Pixel(canvas.data() + 4 * i);
    std::size_t j = i + 1;
    while (j < pixels && j - i < kRepeat - 1 && Pixel(canvas.data() + 4 * j) == w) ++j;
    // A shorter run leaves literalFrom where it is, so its pixels join the next literal stretch.
    // For A A B B B B, the pair of A waits, then the run of four B flushes it as a 12-byte literal
    // record and adds an 8-byte repeat.
    if (j - i >= kMinRepeat) {
      flushLiterals(i);
      PutU32(runs, kRepeat | static_cast<std::uint32_t>(j - i));
      Append(runs, canvas.data() + 4 * i, 4);
      literalFrom = j;
    }
    i = j;
  }
  flushLiterals(pixels);
  Append(runs, canvas.data() + 4 * pixels, canvas.size() - 4 * pixels);

  const Bytes stream = engine::Compression::Deflate(runs, 1);
  Bytes out;
  out.reserve(kHeader + stream.size());
  Append(out, kMagic, 4);
  PutU32(out, static_cast<std::uint32_t>(canvas.size()));
  PutU32(out, static_cast<std::uint32_t>(runs.size()));
  Append(out, stream.data(), stream.size());
  return out;
}

bool SnapshotCodec::Decode(std::span<const std::uint8_t> file, std::size_t expectedSize, Bytes& out) {
  if (file.size() < kHeader || std::memcmp(file.data(), kMagic, 4) != 0) return false;
  if (GetU32(file.data() + 4) != expectedSize) return false;
  const std::size_t runSize = GetU32(file.data() + 8);
  // A run stream never needs more than a header per pixel on top of the pixels themselves.
  if (runSize > 2 * expectedSize + 64) return false;
  Bytes runs(runSize);
  if (!engine::Compression::Inflate(file.subspan(kHeader), runs)) return false;

  out.resize(expectedSize);
  std::uint8_t* dst = out.data();
  const std::size_t pixels = expectedSize / 4;
  std::size_t done = 0, at = 0;
  while (done < pixels) {
    // The smallest record is a header and one pixel, 8 bytes, so the repeat branch can read its
    // pixel without another check.
    if (runSize - at < 8) return false;
    const std::uint32_t header = GetU32(runs.data() + at);
    at += 4;
    const std::size_t n = header & ~kRepeat;
    if (n == 0 || n > pixels - done) return false;
    if (header & kRepeat) {
      std::uint32_t w;
      std::memcpy(&w, runs.data() + at, 4);
      at += 4;
      std::uint8_t* p = dst + 4 * done;
      for (std::size_t k = 0; k < n; ++k) std::memcpy(p + 4 * k, &w, 4);
    } else {
      if (runSize - at < 4 * n) return false;
      std::memcpy(dst + 4 * done, runs.data() + at, 4 * n);
      at += 4 * n;
    }
    done += n;
  }
  const std::size_t tail = expectedSize - 4 * pixels;
  // What is left must be exactly the 0 to 3 tail bytes; surplus data makes the file invalid.
  if (runSize - at != tail) return false;
  std::memcpy(dst + 4 * pixels, runs.data() + at, tail);
  return true;
}

}  // namespace Tinctor
