/*
 * Recognises JPEG data by its first three bytes and turns decoded images upright, going through
 * the output pixels and fetching the source pixel that belongs at each.
 */
#include "engine/graphics/Jpeg.h"

#include <algorithm>

namespace engine {

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

Image Oriented(const Image& image, int orientation) {
  if (orientation < 2 || orientation > 8 || image.Empty()) return image;
  const int w = image.width, h = image.height;
  // Orientations 5 to 8 swap the axes, so width and height change places.
  const bool turned = orientation >= 5;
  Image out{turned ? h : w, turned ? w : h, std::vector<std::uint8_t>(image.rgba.size())};
  // Exif counts rows from the top; both images keep the bottom row first.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y, sy = x; break;
        case 6: sx = y, sy = h - 1 - x; break;
        case 7: sx = w - 1 - y, sy = h - 1 - x; break;
        case 8: sx = w - 1 - y, sy = x; break;
      }
      // Orientation 6 on a 3 x 2 image: the output's top-left pixel takes sx = 0, sy = 1, the
      // source's bottom-left one, so from is 0 and to is 16.
      const std::size_t from = (std::size_t(h - 1 - sy) * std::size_t(w) + std::size_t(sx)) * 4;
      const std::size_t to = (std::size_t(out.height - 1 - y) * std::size_t(out.width) + std::size_t(x)) * 4;
      std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  return out;
}

}  // namespace engine
