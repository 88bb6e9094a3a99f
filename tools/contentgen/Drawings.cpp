#include "contentgen/Drawings.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

int PictureCount(int category) {
  switch (category) {
    case 0: return MandalaCount();
    case 1: return FlowerCount();
    case 2: return StarCount();
    case 3: return AnimalCount();
    case 4: return HouseCount();
    default: return 0;
  }
}

LineArt DrawPicture(int category, int index) {
  LineArt art(kPictureSize);
  switch (category) {
    case 0: DrawMandala(art, index); break;
    case 1: DrawFlower(art, index); break;
    case 2: DrawStar(art, index); break;
    case 3: DrawAnimal(art, index); break;
    case 4: DrawHouse(art, index); break;
    default: break;
  }
  return art;
}

Image MakePreview(const Image& picture) {
  const Image small = Resize(picture, kPreviewSize, kPreviewSize);
  Image preview(kPreviewSize, kPreviewSize);
  for (std::size_t i = 0; i < preview.pixels.size(); i += 4) {
    // Shrinking thins the lines to under two pixels; a gentle boost keeps them dark.
    const float a = std::min(1.0f, small.pixels[i + 3] / 255.0f * 1.5f);
    const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - a)));
    preview.pixels[i] = preview.pixels[i + 1] = preview.pixels[i + 2] = v;
    preview.pixels[i + 3] = 255;
  }
  return preview;
}

}  // namespace contentgen
