/*
 * Keeps one shared sprite per picture path. The cache does not own the sprites, so callers must
 * hold the returned pointer for as long as they show it.
 */
#include "screen/StickerArt.h"

#include <map>

#include "engine/resources/Resources.h"

namespace {

// Weak, so a kind that no sticker shows any more gives its memory back.
std::map<std::string, std::weak_ptr<engine::Sprite>>& Cache() {
  static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<engine::Sprite> StickerArt::Loaded(const std::string& path) {
  auto it = Cache().find(path);
  // An entry whose sprite has been freed gives null here, just like an unknown path, and FullSize
  // then reads the picture again and replaces the entry.
  return it == Cache().end() ? nullptr : it->second.lock();
}

std::shared_ptr<engine::Sprite> StickerArt::FullSize(const std::string& path) {
  if (auto sprite = Loaded(path)) return sprite;
  std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(path);
  if (!texture) return nullptr;
  texture->filterMode = engine::FilterMode::Bilinear;
  auto sprite = engine::Sprite::Create(std::move(texture));
  sprite->name = path;
  Cache()[path] = sprite;
  return sprite;
}
