#pragma once

// Tiny pictures written inline as letter grids, and the comparison that names the first wrong pixel.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// "(r, g, b, a)".
std::string Describe(engine::Color32 c);
// "(r, g, b, a)" of the four bytes at i, or "(none)" past the end.
std::string Rgba(const Bytes& b, std::size_t i);

// Empty when the RGBA buffers are equal; otherwise their sizes, or the first differing pixel as (x, y)
// of a buffer of the given width, with both values.
std::string FirstDifference(const Bytes& actual, const Bytes& expected, int width);

// A picture from rows written top row first (the buffer stores the bottom row first), one letter a pixel:
// W white, K black, R red, r dark red (200, 0, 0), Y yellow, B blue, G dark grey (40), L light grey (200),
// T transparent (0, 0, 0, 0). Throws std::invalid_argument on another letter or on rows of unequal length.
Bytes Grid(const std::vector<std::string>& rows);
// A lock mask from rows written top row first: '#' marks a pixel (first byte 1), '.' leaves it 0.
Bytes LockGrid(const std::vector<std::string>& rows);

}  // namespace testing_support
