#pragma once

// The fills written as the plain breadth-first walk: two parallel FIFO queues of x and y, neighbours
// below, right, left, above, every accepted neighbour painted or marked as it is pushed. The fill tests
// and the fill benchmarks compare the fast fills with it.

#include <cstddef>
#include <cstdint>

#include "paint/Tinctor.h"

namespace fillref {

using Bytes = Tinctor::Bytes;

enum class Fill {
  FloodFill,
  WithThreshold,
  MaskOnly,
  MaskOnlyWithThreshold,
  AutoMask,
  LockArea,
  LockAreaMaskOnly,
  LockAreaWithThresholdMaskOnly,
  LockMaskWithThreshold,
};

// The production function's name.
const char* NameOf(Fill fill);
// Whether the fill tests the mask image rather than the canvas.
bool TestsMask(Fill fill);
// Whether the fill marks what it accepts in the lock mask.
bool Marks(Fill fill);
// Whether the fill paints what it accepts.
bool Paints(Fill fill);

// The production fill of that kind.
void RunFill(Fill fill, std::int32_t x, std::int32_t y, Tinctor::Tinctor& t);

// The breadth-first walk, step by step. The test reads the live buffers, so a pixel painted earlier in
// the walk is judged by its new colour, as the walk itself would judge it.
// Returns the number of pixels accepted besides the seed.
std::size_t ReferenceFill(Fill fill, std::int32_t x, std::int32_t y, Tinctor::Tinctor& t);

}  // namespace fillref
