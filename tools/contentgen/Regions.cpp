/*
 * Measures the closed areas of a line drawing by flood fill. MeasureRegions turns the picture into
 * a grid of open pixels by their alpha, LabelEnclosed groups those into regions and drops the ones
 * that reach the edge, and the sizes that remain are folded into the statistics.
 */
#include "contentgen/Regions.h"

#include <algorithm>

namespace contentgen {

EnclosedRegions LabelEnclosed(const std::vector<bool>& open, int width, int height) {
  EnclosedRegions regions;
  std::vector<int>& label = regions.label;
  label.assign(open.size(), -1);
  regions.sizes.assign(1, 0);
  std::vector<int> stack, members;
  for (std::size_t start = 0; start < open.size(); ++start) {
    if (!open[start] || label[start] >= 0) continue;
    members.clear();
    stack.assign(1, static_cast<int>(start));
    // In the fill, 0 means "seen": marking a pixel as it is pushed keeps it from entering the
    // stack twice.
    label[start] = 0;
    bool border = false;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const int x = i % width, y = i / width;
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) border = true;
      const int next[4] = {x > 0 ? i - 1 : -1, x < width - 1 ? i + 1 : -1, y > 0 ? i - width : -1,
                           y < height - 1 ? i + width : -1};
      for (int j : next)
        if (j >= 0 && open[static_cast<std::size_t>(j)] && label[static_cast<std::size_t>(j)] < 0) {
          label[static_cast<std::size_t>(j)] = 0;
          stack.push_back(j);
        }
    }
    // A region that reached the edge keeps label 0 and gets no id, so ids stay consecutive.
    if (border) continue;
    const int id = static_cast<int>(regions.sizes.size());
    regions.sizes.push_back(static_cast<int>(members.size()));
    for (int i : members) label[static_cast<std::size_t>(i)] = id;
  }
  // Line pixels were never visited and still hold -1.
  for (int& l : label) l = std::max(l, 0);
  return regions;
}

RegionStats MeasureRegions(const Image& picture) {
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  std::vector<bool> open(count);
  for (std::size_t i = 0; i < count; ++i) open[i] = picture.pixels[i * 4 + 3] < kLineAlpha;
  const EnclosedRegions enclosed = LabelEnclosed(open, picture.width, picture.height);
  RegionStats stats;
  // Starts at 1 because sizes[0] is a placeholder for "no region".
  for (std::size_t r = 1; r < enclosed.sizes.size(); ++r) {
    const int area = enclosed.sizes[r];
    ++stats.regions;
    stats.smallest = stats.regions == 1 ? area : std::min(stats.smallest, area);
    stats.under32 += area < 32 * 32;
    stats.under40 += area < 40 * 40;
  }
  return stats;
}

}  // namespace contentgen
