#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "paint/Tinctor.h"

namespace Tinctor {

// A byte buffer stored as runs of equal 4-byte words (lock masks are long runs of zeros and ones).
class RunLengthBytes {
public:
  // Returns the encoding of bytes.
  static RunLengthBytes Encode(const Bytes& bytes);
  // Returns the bytes that were encoded.
  Bytes Decode() const;
  std::size_t size() const { return size_; }

private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs_;  // word value, number of words
  Bytes tail_;                                                 // bytes after the last whole word
  std::size_t size_ = 0;
};

}  // namespace Tinctor
