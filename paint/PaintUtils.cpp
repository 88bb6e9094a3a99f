/*
 * Each conversion here reads a source's pixels, writes them into a result texture and applies it.
 * The result is created or sized before the pixels are written, so a failed read is logged and
 * still yields a texture rather than null. Most results are new objects owned by the caller. The
 * drawing mask is the exception: it reuses one texture held for the whole process, so building
 * another mask changes the one handed out before.
 */
#include "paint/PaintUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Tinctor {

namespace {

// π as a single-precision constant: the rotation's sample points, and so its floors, depend on it.
constexpr float kRotationPi = 3.1415927f;

// Dividing first keeps common angles exact until the last step: 90 becomes 0.5, then about 1.5708.
float Radians(float angle) { return angle / 180.0f * kRotationPi; }

}  // namespace

std::shared_ptr<engine::Texture2D> PaintUtils::ConvertSpriteToTexture2D(const engine::Sprite& sprite) {
  return CopySpriteBlock(sprite, sprite.textureRect);
}

std::shared_ptr<engine::Texture2D> PaintUtils::ConvertSpriteToTexture2DForBmp(const engine::Sprite& sprite) {
  return CopySpriteBlock(sprite, sprite.rect);
}

std::shared_ptr<engine::Texture2D> PaintUtils::CopySpriteBlock(const engine::Sprite& sprite, const engine::Rect& rect) {
  // The casts drop fractions, so a rectangle at x 2.7 with width 10.9 copies 10 columns starting
  // at column 2.
  const auto x = static_cast<int>(rect.x);
  const auto y = static_cast<int>(rect.y);
  // A negative extent becomes 0, which keeps the size_t product below from wrapping to a huge
  // count.
  const int width = std::max(static_cast<int>(rect.width), 0);
  const int height = std::max(static_cast<int>(rect.height), 0);
  auto result = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
  if (!sprite.texture) {
    engine::Log::Error("TNC: sprite '" + sprite.name + "' has no texture to copy");
    return result;
  }
  const std::vector<engine::Color> block = sprite.texture->GetPixels(x, y, width, height);
  // A failed read shows up as a block of the wrong length. An empty rectangle passes, since 0
  // entries match an area of 0.
  if (block.size() != static_cast<size_t>(width) * height) {
    engine::Log::Error("TNC: cannot read the pixels of sprite '" + sprite.name + "', its texture stays transparent");
    return result;
  }
  result->SetPixels(block);
  result->Apply(false);
  return result;
}

std::shared_ptr<engine::Texture2D> PaintUtils::ReadUnreadableTexture(engine::Platform& platform,
                                                                     const engine::Texture2D& texture) {
  const int width = texture.width();
  const int height = texture.height();
  if (width <= 0 || height <= 0) {
    engine::Log::Warning("TNC: texture '" + texture.name + "' is empty, there are no pixels to read");
    return std::make_shared<engine::Texture2D>(0, 0, engine::TextureFormat::RGBA32, true);
  }
  // The temporary target lives only for this call, so it goes back as soon as the pixels are copied out.
  engine::RenderTexture target(width, height);
  if (!platform.Blit(texture, target) || target.pixels.size() != static_cast<size_t>(width) * height * 4) {
    engine::Log::Warning("TNC: the renderer could not copy texture '" + texture.name + "', copying its bytes instead");
    // The qualified name bypasses virtual dispatch, so the base class's own copy runs even when
    // the platform overrides Blit. It fills the same target, which is then read back as usual.
    platform.engine::Platform::Blit(texture, target);
  }

  auto result = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, true);
  result->ReadPixels(target, {0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  result->Apply();
  engine::Log::Info("READ DONE!");
  return result;
}

// Positive angles turn the x axis towards the y axis: at 90 degrees (1, 0) becomes about (0, 1).
float PaintUtils::rot_x(float angle, float x, float y) {
  const float a = Radians(angle);
  return std::cos(a) * x - std::sin(a) * y;
}

float PaintUtils::rot_y(float angle, float x, float y) {
  const float a = Radians(angle);
  return std::cos(a) * y + std::sin(a) * x;
}

// Works backwards from the result: each result pixel looks up one source pixel, so the rotation
// leaves no holes and blends no colours.
std::shared_ptr<engine::Texture2D> PaintUtils::RotateTexture(const engine::Texture2D& tex, float angle) {
  engine::Log::Info("rotating");
  const int width = tex.width();
  const int height = tex.height();
  auto result = std::make_shared<engine::Texture2D>(width, height, tex.format(), false);
  const std::vector<engine::Color32> source = tex.GetPixels32();
  const size_t count = static_cast<size_t>(width) * height;
  if (source.size() != count) {
    engine::Log::Error("TNC: cannot rotate texture '" + tex.name + "', its pixels cannot be read");
    return result;
  }
  // Entries whose sample point misses the source keep this initial value.
  std::vector<engine::Color32> rotated(count);

  const float a = Radians(angle);
  // One column to the right in the result moves the sample point by (cos, sin) in the source, so
  // the inner loop needs only two additions per pixel.
  const float stepX = std::cos(a);
  const float stepY = std::sin(a);
  const float cx = static_cast<float>(width) * 0.5f;
  const float cy = static_cast<float>(height) * 0.5f;
  const auto fw = static_cast<float>(width);
  const auto fh = static_cast<float>(height);
  for (int r = 0; r < height; ++r) {
    const float dy = static_cast<float>(r) - cy;
    // The row's left end is taken relative to the centre, rotated, then shifted back. With width 4
    // and angle 0, x1 starts at 2 - 2 = 0.
    float x1 = cx + rot_x(angle, -cx, dy);
    float y1 = cy + rot_y(angle, -cx, dy);
    for (int c = 0; c < width; ++c) {
      // The sample point moves before the column is read, so column c samples at c + 1.
      x1 += stepX;
      y1 += stepY;
      const float fx = std::floor(x1);
      const float fy = std::floor(y1);
      // Compared as floats, so a non-finite angle gives transparent pixels instead of an overflowing cast.
      if (fx >= 0 && fx < fw && fy >= 0 && fy < fh)
        rotated[static_cast<size_t>(r) * width + c] =
            source[static_cast<size_t>(fy) * width + static_cast<size_t>(fx)];
    }
  }
  result->SetPixels32(rotated);
  result->Apply();
  return result;
}

const std::shared_ptr<engine::Texture2D>& PaintUtils::SharedBlackTexture() {
  // Built once, on the first call. The 4 x 4 black content lasts only until a mask is written over
  // it, while the object itself stays.
  static const std::shared_ptr<engine::Texture2D> black = [] {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->name = "Black";
    std::vector<engine::Color32> pixels(16, engine::Color32{0, 0, 0, 255});
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
  }();
  return black;
}

std::shared_ptr<engine::Texture2D> PaintUtils::GenerateDrawingMaskBasedOnTexture(const engine::Texture2D& source) {
  // Read before resizing: the source may be the shared texture itself, from an earlier call.
  std::vector<engine::Color> colors = source.GetPixels();
  const int width = source.width();
  const int height = source.height();
  const std::shared_ptr<engine::Texture2D>& mask = SharedBlackTexture();
  mask->Resize(width, height, engine::TextureFormat::ARGB32, false);
  mask->filterMode = engine::FilterMode::Bilinear;
  if (colors.size() != static_cast<size_t>(width) * height) {
    engine::Log::Error("TNC: cannot build a drawing mask from texture '" + source.name + "', it stays transparent");
    mask->Apply(false);
    return mask;
  }
  // Colours are kept and only alpha is turned into a two-level mask. An alpha of exactly 0.5
  // counts as low and gives 1, while 0.6 gives 0.
  for (engine::Color& c : colors) c.a = c.a <= 0.5f ? 1.0f : 0.0f;
  mask->SetPixels(colors);
  mask->Apply(false);
  return mask;
}

}  // namespace Tinctor
