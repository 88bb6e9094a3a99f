#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Resamples RGBA pixels (4 bytes each) to another size by area averaging: each destination pixel is the mean of
// the source over the rectangle of the source it covers, a partly covered source pixel counting by the part of
// it that lies inside. Colours are weighted by their alpha, so see-through pixels lend the result no colour
// (transparent white beside black ink gives half-transparent black, not grey). A picture of thin lines shown
// at this size then keeps every line, with edges in between the ink and the paper instead of steps.
//
// The sums are exact integers, so a size equal to the source's gives the source back and a uniform picture
// stays uniform at any ratio.
class AreaAverage {
public:
  static constexpr int kMaxSide = 16384;
  static bool Supports(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);

  // `source` points at the top row and `sourcePitch` steps one row down (negative for an image stored bottom
  // row first); `destination` likewise. Returns false, writing nothing, for sizes Supports refuses.
  static bool Scale(const std::uint8_t* source, std::ptrdiff_t sourcePitch, int sourceWidth, int sourceHeight,
                    std::uint8_t* destination, std::ptrdiff_t destinationPitch, int destinationWidth,
                    int destinationHeight);
};

}  // namespace engine
