#pragma once

#include <vector>

#include "contentgen/LineArt.h"

namespace contentgen {

constexpr int kPictureSize = 1024;
constexpr int kCategoryCount = 7;
constexpr int kPreviewSize = 256;

// How much a picture asks of the child, by the size and number of its regions at
// kPictureSize: easy has at most 30 regions and none smaller than 40 x 40 pixels; medium has
// at most 5 % of its regions smaller than 32 x 32; detailed is for older children.
enum class Difficulty { Easy, Medium, Detailed };

// "easy", "medium" or "detailed".
const char* DifficultyName(Difficulty difficulty);

struct PictureInfo {
  const char* name;  // what it shows, lower case: "cat", "fire truck"
  Difficulty difficulty;
  void (*draw)(LineArt& art);
};

// Category names: "mandalas", "flowers", "stars", "animals", "houses and vehicles", "food",
// "toys and music".
const char* CategoryName(int category);

// The pictures of a category, easy ones first, then medium, then detailed: 0 mandalas,
// 1 flowers and gardens, 2 stars and snowflakes, 3 animals and sea creatures, 4 houses and
// vehicles, 5 food and treats, 6 toys and music. Empty for an unknown category.
const std::vector<PictureInfo>& CategoryPictures(int category);
int PictureCount(int category);

// Draws picture index of a category at kPictureSize.
LineArt DrawPicture(int category, int index);

// The small picture for the selection screen: the lines on white.
Image MakePreview(const Image& picture);

// The category tables, one per file.
const std::vector<PictureInfo>& MandalaPictures();
const std::vector<PictureInfo>& FlowerPictures();
const std::vector<PictureInfo>& StarPictures();
const std::vector<PictureInfo>& AnimalPictures();
const std::vector<PictureInfo>& HousePictures();
const std::vector<PictureInfo>& FoodPictures();
const std::vector<PictureInfo>& ToyPictures();

}  // namespace contentgen
