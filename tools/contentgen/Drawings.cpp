/*
 * Turns a category number and a picture index into a finished drawing, and a finished picture into
 * its thumbnail. The category selects a table, the index an entry, and the entry's function draws
 * on a fresh page.
 */
#include "contentgen/Drawings.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Medium: return "medium";
    case Difficulty::Detailed: return "detailed";
  }
  return "detailed";
}

const char* CategoryName(int category) {
  // The order must match the cases in CategoryPictures.
  static const char* const kNames[kCategoryCount] = {"mandalas", "flowers", "stars", "animals",
                                                     "houses and vehicles", "food", "toys and music"};
  return category >= 0 && category < kCategoryCount ? kNames[category] : "";
}

const std::vector<PictureInfo>& CategoryPictures(int category) {
  // Static, so the reference returned for an unknown category stays valid.
  static const std::vector<PictureInfo> kNone;
  switch (category) {
    case 0: return MandalaPictures();
    case 1: return FlowerPictures();
    case 2: return StarPictures();
    case 3: return AnimalPictures();
    case 4: return HousePictures();
    case 5: return FoodPictures();
    case 6: return ToyPictures();
    default: return kNone;
  }
}

int PictureCount(int category) { return static_cast<int>(CategoryPictures(category).size()); }

LineArt DrawPicture(int category, int index) {
  LineArt art(kPictureSize);
  art.Pen(8);
  const std::vector<PictureInfo>& pictures = CategoryPictures(category);
  // An index out of range leaves the page blank.
  if (index >= 0 && index < static_cast<int>(pictures.size())) pictures[static_cast<std::size_t>(index)].draw(art);
  return art;
}

Image MakePreview(const Image& picture) {
  const Image small = Resize(picture, kPreviewSize, kPreviewSize);
  Image preview(kPreviewSize, kPreviewSize);
  for (std::size_t i = 0; i < preview.pixels.size(); i += 4) {
    // Shrinking thins the lines to under two pixels; a gentle boost keeps them dark.
    const float a = std::min(1.0f, small.pixels[i + 3] / 255.0f * 1.5f);
    // Only the picture's alpha counts. Alpha 102 is 0.4, boosted to 0.6, giving grey 102; from
    // alpha 170 up the line is black.
    const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - a)));
    preview.pixels[i] = preview.pixels[i + 1] = preview.pixels[i + 2] = v;
    preview.pixels[i + 3] = 255;
  }
  return preview;
}

}  // namespace contentgen
