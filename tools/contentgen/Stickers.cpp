/*
 * Builds the sticker images, trying three sources in turn for each emoji. MakeStickers first
 * renders the SVG art, then fills the gaps from the emoji font, and last draws a star with
 * FallbackSticker. The position in StickerCodepoints ties everything together: images[i] belongs
 * to the emoji at index i, whatever its source.
 */
#include "contentgen/Stickers.h"

#include <cstdio>
#include <filesystem>

#include "contentgen/Canvas.h"
#include "contentgen/Glyphs.h"
#include "contentgen/Log.h"
#include "contentgen/Svg.h"

namespace contentgen {

namespace {

Image FallbackSticker(int index) {
  Canvas c(kStickerSize, kStickerSize);
  // Six colours in rotation: index 0 and index 6 look the same, and index 3 gives t = 0.5.
  const float t = static_cast<float>(index % 6) / 6.0f;
  const Colour colour{0.95f - 0.5f * t, 0.45f + 0.4f * t, 0.35f + 0.5f * (1 - t), 1.0f};
  // The star is laid out on a 256-unit square and scaled, so k is 2 at 512 pixels.
  const double k = kStickerSize / 256.0;
  const Poly star = Star({128 * k, 136 * k}, 118 * k, 52 * k, 5, kUp, 10 * k);
  c.Fill(star, colour);
  c.Stroke(star, true, 8 * k, {1, 1, 1, 1});
  return c.ToImage();
}

}  // namespace

const std::vector<std::uint32_t>& StickerCodepoints() {
  // The order sets each sticker's index, so inserting or moving an entry renumbers the ones after
  // it.
  static const std::vector<std::uint32_t> kCodepoints = {
      // Animals
      0x1F436, 0x1F431, 0x1F430, 0x1F43B, 0x1F43C, 0x1F428, 0x1F981, 0x1F42F, 0x1F98A, 0x1F42E, 0x1F437,
      0x1F438, 0x1F435, 0x1F439, 0x1F427, 0x1F424, 0x1F984, 0x1F41D, 0x1F41E, 0x1F98B, 0x1F422, 0x1F420,
      0x1F42C, 0x1F433, 0x1F419, 0x1F980, 0x1F40C, 0x1F992, 0x1F418, 0x1F989, 0x1F995,
      // Fruit and sweets
      0x1F34E, 0x1F34C, 0x1F353, 0x1F349, 0x1F347, 0x1F352, 0x1F34A, 0x1F34D, 0x1F955, 0x1F366, 0x1F9C1,
      0x1F36D, 0x1F382, 0x1F369,
      // Vehicles
      0x1F697, 0x1F68C, 0x1F682, 0x1F680, 0x1F681, 0x26F5, 0x1F6B2, 0x1F692,
      // Sky, garden and toys
      0x1F496, 0x2B50, 0x1F31E, 0x1F308, 0x1F319, 0x1F338, 0x1F33B, 0x1F337, 0x1F388, 0x1F381, 0x1F451,
      0x1F9F8};
  return kCodepoints;
}

std::string StickerArtFile(std::uint32_t codepoint) {
  char name[32];
  std::snprintf(name, sizeof name, "%x.svg", static_cast<unsigned>(codepoint));
  return name;
}

Stickers MakeStickers(const std::string& artFolder) {
  namespace fs = std::filesystem;
  constexpr int kMargin = 16;
  const auto& codepoints = StickerCodepoints();
  Stickers result;
  std::error_code ignored;
  if (artFolder.empty() || !fs::is_directory(artFolder, ignored))
    LogWarning("no emoji art folder" + (artFolder.empty() ? std::string() : " " + artFolder) +
             ": the stickers come from the emoji font and look soft when enlarged");
  else
    for (std::uint32_t codepoint : codepoints)
      if (std::optional<Image> art = RenderSvg((fs::path(artFolder) / StickerArtFile(codepoint)).string(),
                                               kStickerSize, kMargin)) {
        result.images.push_back(std::move(*art));
        ++result.fromArt;
      } else {
        // An empty image holds the place, so later stickers keep their index and the font pass can
        // find the gap.
        result.images.emplace_back();
      }
  // Without an art folder the list is still empty, and this creates a blank slot for every
  // sticker.
  result.images.resize(codepoints.size());
  // With all art present the font is not needed and never opened.
  if (result.fromArt == static_cast<int>(codepoints.size())) return result;
  if (result.fromArt > 0)
    LogWarning(std::to_string(codepoints.size() - result.fromArt) + " stickers come from the emoji font instead");

  // The colour font has one bitmap strike (109 pixels a line); any size selects it.
  GlyphRenderer font(kEmojiFontPath, 109);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    // Art that rendered is kept; an empty pixel buffer marks a slot still to fill.
    if (!result.images[i].pixels.empty()) continue;
    if (const std::optional<Image> glyph = font.Render(codepoints[i])) {
      result.images[i] = FitInSquare(*glyph, kStickerSize, kMargin);
    } else {
      LogWarning("sticker " + std::to_string(i) + " falls back to a plain star");
      result.images[i] = FallbackSticker(static_cast<int>(i));
    }
  }
  return result;
}

}  // namespace contentgen
