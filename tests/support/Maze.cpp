/*
 * Digs a maze into a byte map, walking from cell (0, 0) with an explicit stack and stepping back
 * at dead ends until it is empty. Width and height must be at least 1.
 */
#include "support/Maze.h"

#include <cstddef>
#include <random>
#include <utility>

namespace testing_support {

std::vector<std::uint8_t> MazeCorridors(int width, int height, std::uint32_t seed) {
  std::vector<std::uint8_t> open(static_cast<std::size_t>(width) * height, 0);
  const auto dig = [&](int x, int y) { open[static_cast<std::size_t>(y) * width + x] = 1; };
  // Width 7 gives cells at 0, 2, 4 and 6; width 8 gives the same four and leaves column 7 as wall.
  const int cellsX = (width + 1) / 2, cellsY = (height + 1) / 2;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(cellsX) * cellsY, 0);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = 1;
  dig(0, 0);
  std::mt19937 rng(seed);
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    int options[4], n = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + dx[d], ny = cy + dy[d];
      if (nx >= 0 && ny >= 0 && nx < cellsX && ny < cellsY && !seen[static_cast<std::size_t>(ny) * cellsX + nx])
        options[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const int d = options[rng() % static_cast<unsigned>(n)];
    const int nx = cx + dx[d], ny = cy + dy[d];
    seen[static_cast<std::size_t>(ny) * cellsX + nx] = 1;
    // Opens the wall pixel between the two cells.
    dig(2 * cx + dx[d], 2 * cy + dy[d]);
    dig(2 * nx, 2 * ny);
    stack.emplace_back(nx, ny);
  }
  return open;
}

}  // namespace testing_support
