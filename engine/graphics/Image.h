#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded RGBA image: 4 bytes per pixel, the bottom row first (as textures store it).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
