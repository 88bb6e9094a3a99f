#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

constexpr int kStickerCount = 65;
constexpr int kStickerSize = 512;
// The side of the small copies the sticker buttons show (stickers/thumbs), sharp on the largest screens.
constexpr int kStickerThumbSide = 128;

// The emoji behind each sticker: animals, fruit and sweets, vehicles, sky and garden, toys.
const std::vector<std::uint32_t>& StickerCodepoints();

// The name of an emoji's file in a folder of SVG emoji art: "1f436.svg".
std::string StickerArtFile(std::uint32_t codepoint);

struct Stickers {
  std::vector<Image> images;
  int fromArt = 0;  // how many came from the vector art
};

// All stickers, kStickerSize square with transparent backgrounds, drawn from the SVG emoji art
// in artFolder. A sticker whose art is missing or broken comes from the emoji font, scaled
// up (soft at this size), and without that font it becomes a plain coloured star; both are
// logged, so the app always has something to show.
Stickers MakeStickers(const std::string& artFolder);

}  // namespace contentgen
