/*
 * Arranges images in grids of square tiles, one grid below another, with helpers that caption an
 * image and stack rows. BeginGroup must come before Add or AddSwatches, since both append to the
 * last group. Nothing is painted until Render, which measures all groups first and then draws
 * them.
 */
#include "contentgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 8;

}  // namespace

void ContactSheet::BeginGroup(int tileSize, int perRow, Colour background) {
  groups_.push_back({tileSize, perRow, background, {}});
}

void ContactSheet::Add(const Image& image) {
  Group& g = groups_.back();
  // The longer side decides, and the cap at 1 means small images are never enlarged. A 300 by 150
  // image in a 150 tile becomes 150 by 75.
  const double scale = std::min(1.0, static_cast<double>(g.tile) / std::max(image.width, image.height));
  if (scale < 1.0) {
    // Keeps a very thin image from shrinking to nothing.
    const int w = std::max(1, static_cast<int>(std::lround(image.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(image.height * scale)));
    g.images.push_back(Resize(image, w, h));
  } else {
    g.images.push_back(image);
  }
}

void ContactSheet::AddSwatches(const std::vector<Colour>& colours) {
  Group& g = groups_.back();
  for (const Colour& c : colours) {
    Image swatch(g.tile, g.tile);
    FillRect(swatch, 0, 0, g.tile, g.tile, Byte(c.r), Byte(c.g), Byte(c.b));
    g.images.push_back(swatch);
  }
}

Image ContactSheet::Render() const {
  int width = 0, height = kMargin;
  for (const Group& g : groups_) {
    // Rounds up, so 15 images at 14 to a row take two rows. A group without images takes no row
    // but still adds a margin.
    const int rows = (static_cast<int>(g.images.size()) + g.perRow - 1) / g.perRow;
    width = std::max(width, 2 * kMargin + g.perRow * g.tile + (g.perRow - 1) * kGap);
    height += rows * (g.tile + kGap) + kMargin;
  }
  Image sheet(width, height);
  FillRect(sheet, 0, 0, width, height, 236, 236, 236);
  int top = kMargin;
  for (const Group& g : groups_) {
    for (std::size_t i = 0; i < g.images.size(); ++i) {
      const int col = static_cast<int>(i) % g.perRow, row = static_cast<int>(i) / g.perRow;
      const int x = kMargin + col * (g.tile + kGap), y = top + row * (g.tile + kGap);
      FillRect(sheet, x, y, g.tile, g.tile, Byte(g.background.r), Byte(g.background.g), Byte(g.background.b));
      const Image& image = g.images[i];
      Composite(sheet, image, x + (g.tile - image.width) / 2, y + (g.tile - image.height) / 2);
    }
    const int rows = (static_cast<int>(g.images.size()) + g.perRow - 1) / g.perRow;
    // Must advance just as the height was summed above, or the tiles would run past the sheet.
    top += rows * (g.tile + kGap) + kMargin;
  }
  return sheet;
}

Image Captioned(const Image& image, const std::string& caption, Colour band, const GlyphRenderer& font) {
  constexpr int kBand = 34;
  Image out(image.width, image.height + kBand);
  Composite(out, image, 0, 0);
  FillRect(out, 0, image.height, image.width, kBand, Byte(band.r), Byte(band.g), Byte(band.b));
  if (const std::optional<Image> text = font.RenderText(caption, {0.1f, 0.1f, 0.12f, 1})) {
    const Image& t = *text;
    // A caption wider than the image starts 4 pixels in, so its beginning stays readable.
    Composite(out, t, std::max(4, (image.width - t.width) / 2), image.height + (kBand - t.height) / 2);
  }
  return out;
}

Image StackRows(const std::vector<Image>& rows) {
  // The first row sets the size for all, so a taller row would be overlapped by the next one.
  const int width = rows[0].width, height = rows[0].height;
  Image stacked(width, static_cast<int>(rows.size()) * height);
  for (std::size_t i = 0; i < rows.size(); ++i) Composite(stacked, rows[i], 0, static_cast<int>(i) * height);
  return stacked;
}

}  // namespace contentgen
