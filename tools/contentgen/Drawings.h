#pragma once

#include "contentgen/LineArt.h"

namespace contentgen {

constexpr int kPictureSize = 1024;
constexpr int kCategoryCount = 5;
constexpr int kPreviewSize = 256;

// Number of line drawings in a category: 0 mandalas, 1 flowers and gardens, 2 stars and
// snowflakes, 3 animals and sea creatures, 4 houses and vehicles.
int PictureCount(int category);

// Draws picture index of a category at kPictureSize.
LineArt DrawPicture(int category, int index);

// The small picture for the selection screen: the lines on white.
Image MakePreview(const Image& picture);

// Category drawers, one per file.
int MandalaCount();
void DrawMandala(LineArt& art, int index);
int FlowerCount();
void DrawFlower(LineArt& art, int index);
int StarCount();
void DrawStar(LineArt& art, int index);
int AnimalCount();
void DrawAnimal(LineArt& art, int index);
int HouseCount();
void DrawHouse(LineArt& art, int index);

}  // namespace contentgen
