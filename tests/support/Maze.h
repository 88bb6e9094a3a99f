#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// A maze dug by a depth-first walk over the cells at even coordinates: corridors and walls one pixel wide, every
// corridor pixel connected to every other. One byte a pixel, rows from y = 0: 1 in a corridor, 0 in a wall.
std::vector<std::uint8_t> MazeCorridors(int width, int height, std::uint32_t seed);

}  // namespace testing_support
