#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Texture.h"

// The full-size pictures of placed stickers. The sticker buttons show small copies; the full picture of a kind
// is read when the first sticker of that kind is placed and shared by every placed copy (and by the saved
// picture), and freed once no sticker shows it.
class StickerArt {
public:
  StickerArt() = delete;
  // The sprite for stickers showing the packaged picture at path (such as "stickers/05"), named by that path;
  // nothing (logged) when it cannot be read.
  static std::shared_ptr<engine::Sprite> FullSize(const std::string& path);
  // The sprite FullSize gave for path while any sticker still shows it; nothing otherwise (never reads a file).
  static std::shared_ptr<engine::Sprite> Loaded(const std::string& path);
};
