/*
 * Draws white shapes whose alpha carries a soft edge, and hands them out as shared sprites. A
 * public function builds a key from its sizes and asks Cached; on a miss, Shape makes a texture,
 * PaintShape fills it from a signed distance function, and the sprite is kept for later calls.
 * Sizes arrive in reference units and are multiplied by kDetail, so the distance functions work in
 * texture pixels.
 */
#include "scenes/GameplayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace scenes::GameplayArt {

namespace {

constexpr float kDetail = 2;  // texture pixels per reference unit

// Signed distance from (x, y) to a rounded rectangle centred at the origin: negative inside.
float RoundedRectDistance(float x, float y, float halfW, float halfH, float radius) {
  // qx and qy are measured from the corner circles' centres. With half sizes 50 and 30 and radius
  // 10, the point (50, 0) gives 10 + 0 - 10 = 0, on the edge, and the middle gives 0 - 20 - 10 =
  // -30.
  const float qx = std::abs(x) - (halfW - radius), qy = std::abs(y) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Paints the texture white with the coverage of the shape given by its signed distance (in texture pixels) as alpha.
void PaintShape(engine::Texture2D& tex, const std::function<float(float, float)>& distance) {
  const int w = tex.width(), h = tex.height();
  std::vector<engine::Color32> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = distance(x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f);
      // The edge fades over one pixel: full at d = -0.5, half at 0 (alpha 128), nothing from 0.5
      // on.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      px[static_cast<std::size_t>(y) * w + x] = {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))};
    }
  tex.SetPixels32(px);
}

// A shape texture. Only the renderer reads it, so once drawn its pixels live only in the renderer's copy.
std::shared_ptr<engine::Sprite> Shape(float width, float height, std::function<float(float, float)> distance) {
  const int w = std::max(1, static_cast<int>(std::lround(width * kDetail)));
  const int h = std::max(1, static_cast<int>(std::lround(height * kDetail)));
  auto tex = std::make_shared<engine::Texture2D>(w, h);
  PaintShape(*tex, distance);
  tex->filterMode = engine::FilterMode::Bilinear;
  tex->wrapMode = engine::TextureWrapMode::Clamp;
  tex->Apply();
  // The callback can paint the same pixels again later, so it owns the distance function. The move
  // has to come after the first PaintShape, which still uses it.
  tex->KeepOnlyTheRenderersCopy([distance = std::move(distance)](engine::Texture2D& t) { PaintShape(t, distance); });
  return engine::Sprite::Create(tex);
}

using Key = std::tuple<int, float, float, float, float>;

// The key's first number tells the kinds of shape apart, so a disc and a ring of equal size never
// share an entry. Callers with the same sizes get the same sprite, and a change to it shows for
// all of them.
std::shared_ptr<engine::Sprite> Cached(const Key& key, const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  static std::map<Key, std::shared_ptr<engine::Sprite>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = make();
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedRect(float width, float height, float radius) {
  return Cached({0, width, height, radius, 0}, [=] {
    // The half pixel taken off below keeps the fading edge inside the texture: a width of 100
    // gives hw = 100 and an outline at 99.5, which fades out exactly at 100.
    const float r = radius * kDetail, hw = width * kDetail / 2, hh = height * kDetail / 2;
    return Shape(width, height, [=](float x, float y) { return RoundedRectDistance(x, y, hw - 0.5f, hh - 0.5f, r); });
  });
}

std::shared_ptr<engine::Sprite> RoundedFrame(float width, float height, float radius, float thickness) {
  return Cached({1, width, height, radius, thickness}, [=] {
    const float r = radius * kDetail, hw = width * kDetail / 2, hh = height * kDetail / 2, t = thickness * kDetail;
    return Shape(width, height, [=](float x, float y) {
      const float d = RoundedRectDistance(x, y, hw - 0.5f, hh - 0.5f, r);
      // Keeps the band from the outline to t inside it. With t = 8, d = -4 gives -4, the middle of
      // the band; d = -8 gives 0, its inner edge; d = -10 gives 2, outside.
      return std::max(d, -d - t);
    });
  });
}

std::shared_ptr<engine::Sprite> Disc(float diameter) {
  return Cached({2, diameter, 0, 0, 0}, [=] {
    const float r = diameter * kDetail / 2 - 0.5f;
    return Shape(diameter, diameter, [=](float x, float y) { return std::hypot(x, y) - r; });
  });
}

std::shared_ptr<engine::Sprite> Ring(float diameter, float thickness) {
  return Cached({3, diameter, thickness, 0, 0}, [=] {
    // A diameter of 40 and a thickness of 3 give r = 39.5 and t = 6, a band from 33.5 to 39.5
    // texture pixels.
    const float r = diameter * kDetail / 2 - 0.5f, t = thickness * kDetail;
    return Shape(diameter, diameter, [=](float x, float y) {
      const float d = std::hypot(x, y) - r;
      return std::max(d, -d - t);
    });
  });
}

}  // namespace scenes::GameplayArt
