#pragma once

#include <cstdint>
#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

constexpr int kStickerCount = 65;
constexpr int kStickerSize = 256;

// The emoji behind each sticker: animals, fruit and sweets, vehicles, sky and garden, toys.
const std::vector<std::uint32_t>& StickerCodepoints();

// All stickers, kStickerSize square with transparent backgrounds. Without the emoji font each
// becomes a plain coloured star, logged, so the app still has something to show.
std::vector<Image> MakeStickers();

}  // namespace contentgen
