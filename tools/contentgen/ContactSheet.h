#pragma once

#include <string>
#include <vector>

#include "contentgen/Glyphs.h"
#include "contentgen/Image.h"

namespace contentgen {

// Lays out groups of images in rows on a light sheet for reviewing the content at a glance.
class ContactSheet {
 public:
  // Starts a new group of tiles of the given size, on tiles of the given background
  // colour, perRow to a row.
  void BeginGroup(int tileSize, int perRow, Colour background);
  // Adds an image to the current group, scaled to fit its tile.
  void Add(const Image& image);
  // Adds a row of colour swatches to the current group.
  void AddSwatches(const std::vector<Colour>& colours);

  Image Render() const;

 private:
  struct Group {
    int tile;
    int perRow;
    Colour background;
    std::vector<Image> images;
  };
  std::vector<Group> groups_;
};

// The image with a band of the given colour below it holding a caption in dark text (the band
// alone when the font cannot draw it), for marking tiles on a review sheet.
Image Captioned(const Image& image, const std::string& caption, Colour band, const GlyphRenderer& font);

// Rows of equal size one below the other, as wide and each as high as the first; rows must not be empty.
Image StackRows(const std::vector<Image>& rows);

}  // namespace contentgen
