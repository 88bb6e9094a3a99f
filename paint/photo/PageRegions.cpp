/*
 * Splits a line drawing into its connected background areas. Pixels are first sorted into line and
 * unseen, then each pixel still unseen starts a flood fill that uses its own stack instead of
 * recursion, so a large area cannot exhaust the call stack.
 */
#include "paint/photo/PageRegions.h"

#include <algorithm>

namespace paint {

RegionMap MapRegions(const engine::Image& lines) {
  RegionMap map;
  map.width = lines.width;
  map.height = lines.height;
  const int w = lines.width, h = lines.height;
  const std::size_t count = lines.Empty() ? 0 : std::size_t(w) * std::size_t(h);
  // Too few bytes for the stated size give a map with that size but no labels.
  if (lines.rgba.size() < count * 4) return map;
  // Unvisited background is kUnseen until its area is known.
  constexpr int kUnseen = -3;
  map.label.resize(count);
  for (std::size_t i = 0; i < count; ++i) map.label[i] = lines.rgba[i * 4 + 3] >= kLineAlpha ? RegionMap::kLine : kUnseen;
  std::vector<std::size_t> stack, members;
  for (std::size_t start = 0; start < count; ++start) {
    if (map.label[start] != kUnseen) continue;
    const int id = static_cast<int>(map.regions.size());
    // Minimums start past the picture and maximums before it, so the first pixel sets all four.
    PageRegion region{0, w, h, -1, -1};
    bool edge = false;
    members.clear();
    stack.assign(1, start);
    // Labelled when pushed, not when popped, so no pixel enters the stack twice.
    map.label[start] = id;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const int x = static_cast<int>(i % std::size_t(w)), y = static_cast<int>(i / std::size_t(w));
      ++region.area;
      region.minX = std::min(region.minX, x);
      region.maxX = std::max(region.maxX, x);
      region.minY = std::min(region.minY, y);
      region.maxY = std::max(region.maxY, y);
      edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      auto visit = [&](std::size_t j) {
        if (map.label[j] == kUnseen) {
          map.label[j] = id;
          stack.push_back(j);
        }
      };
      if (x > 0) visit(i - 1);
      if (x < w - 1) visit(i + 1);
      if (y > 0) visit(i - std::size_t(w));
      if (y < h - 1) visit(i + std::size_t(w));
    }
    if (edge) {
      // This id was not stored in regions and goes to the next area, so these pixels must give it
      // up.
      for (std::size_t i : members) map.label[i] = RegionMap::kOutside;
    } else {
      map.regions.push_back(region);
    }
  }
  return map;
}

}  // namespace paint
