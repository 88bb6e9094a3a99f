#include "contentgen/Regions.h"

#include <algorithm>
#include <vector>

namespace contentgen {

namespace {

// The app treats an alpha byte above 0.3 as line.
constexpr int kLineAlpha = 77;

}  // namespace

RegionStats MeasureRegions(const Image& picture) {
  const int w = picture.width, h = picture.height;
  const std::size_t count = static_cast<std::size_t>(w) * h;
  std::vector<bool> seen(count, false);
  std::vector<std::size_t> stack;
  RegionStats stats;
  auto open = [&](std::size_t i) { return picture.pixels[i * 4 + 3] < kLineAlpha && !seen[i]; };
  for (std::size_t start = 0; start < count; ++start) {
    if (!open(start)) continue;
    seen[start] = true;
    stack.assign(1, start);
    int area = 0;
    bool edge = false;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      ++area;
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const std::size_t next[4] = {x > 0 ? i - 1 : i, x < w - 1 ? i + 1 : i, y > 0 ? i - w : i, y < h - 1 ? i + w : i};
      for (std::size_t j : next)
        if (j != i && open(j)) {
          seen[j] = true;
          stack.push_back(j);
        }
    }
    if (edge) continue;
    ++stats.regions;
    stats.smallest = stats.regions == 1 ? area : std::min(stats.smallest, area);
    stats.under32 += area < 32 * 32;
    stats.under40 += area < 40 * 40;
  }
  return stats;
}

}  // namespace contentgen
