#pragma once

#include <memory>

#include "engine/platform/Platform.h"
#include "engine/graphics/Texture.h"

namespace Tinctor {

// Whole-texture helpers: sprite copies, read-back through a render target, rotation and alpha masks.
// Main thread only.
class PaintUtils {
public:
  // Returns a new readable ARGB32 texture with the pixels of the sprite's texture rectangle. When the block
  // cannot be read (no texture, outside it, unreadable) the texture of that size stays transparent (logged).
  static std::shared_ptr<engine::Texture2D> ConvertSpriteToTexture2D(const engine::Sprite& sprite);
  // The same, through the sprite's own rectangle.
  static std::shared_ptr<engine::Texture2D> ConvertSpriteToTexture2DForBmp(const engine::Sprite& sprite);

  // Returns a new readable RGBA32 texture (with mipmaps) holding the pixels of texture, readable or not,
  // drawn by the platform's renderer into a temporary render target and read back. When the renderer
  // cannot, the platform's processor-side copy stands in (logged).
  static std::shared_ptr<engine::Texture2D> ReadUnreadableTexture(engine::Platform& platform,
                                                                  const engine::Texture2D& texture);

  // Returns a new texture of the same size and format, the input rotated by angle degrees about its centre;
  // pixels that fall outside the source are transparent black.
  static std::shared_ptr<engine::Texture2D> RotateTexture(const engine::Texture2D& tex, float angle);
  // The x and y components of (x, y) rotated by angle degrees.
  static float rot_x(float angle, float x, float y);
  static float rot_y(float angle, float x, float y);

  // Returns the one shared black texture, resized to the source and filled with its colours, alpha 1 where
  // the source alpha is 0.5 or less and 0 above. Every call returns (and overwrites) the same object.
  static std::shared_ptr<engine::Texture2D> GenerateDrawingMaskBasedOnTexture(const engine::Texture2D& source);

private:
  static std::shared_ptr<engine::Texture2D> CopySpriteBlock(const engine::Sprite& sprite, const engine::Rect& rect);
  static const std::shared_ptr<engine::Texture2D>& SharedBlackTexture();
};

}  // namespace Tinctor
