/*
 * Packs a byte buffer into counted runs of equal 4-byte words plus a short tail, and unpacks it to
 * the same bytes.
 */
#include "paint/undo/RunLengthBytes.h"

#include <algorithm>
#include <cstring>

namespace Tinctor {

RunLengthBytes RunLengthBytes::Encode(const Bytes& bytes) {
  RunLengthBytes out;
  out.size_ = bytes.size();
  // With 10 bytes, two whole words go into runs_ and the last 2 bytes into tail_; an empty buffer
  // leaves both empty.
  const std::size_t words = bytes.size() / 4;
  for (std::size_t i = 0; i < words; ++i) {
    std::uint32_t w;
    std::memcpy(&w, bytes.data() + 4 * i, 4);
    if (!out.runs_.empty() && out.runs_.back().first == w)
      ++out.runs_.back().second;
    else
      out.runs_.emplace_back(w, 1);
  }
  out.tail_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(4 * words), bytes.end());
  return out;
}

Bytes RunLengthBytes::Decode() const {
  Bytes out(size_);
  std::uint8_t* p = out.data();
  for (const auto& [word, count] : runs_) {
    if (word == 0) {
      p += 4 * static_cast<std::size_t>(count);  // already zero
      continue;
    }
    for (std::uint32_t i = 0; i < count; ++i, p += 4) std::memcpy(p, &word, 4);
  }
  std::copy(tail_.begin(), tail_.end(), p);
  return out;
}

}  // namespace Tinctor
