#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, ARGB32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };

// Base of textures the renderer can draw.
class Texture {
public:
  virtual ~Texture() = default;
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Grows each time the renderer's copy must be refreshed.
  std::uint64_t version() const { return version_; }
  // Lives exactly as long as this texture: the renderer's cache tells a texture from a later one at the
  // same address by it.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

protected:
  void Touch() { ++version_; }

private:
  std::uint64_t version_ = 1;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

class RenderTexture;

// A texture with CPU-side pixels, stored bottom row first in the layout of its format.
// The renderer's copy is refreshed only by Apply.
class Texture2D : public Texture {
public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

  // False for textures whose pixels only the renderer can read (the pixel readers then log and return nothing).
  bool isReadable = true;

  // Channels as floats in 0..1, rows from the bottom.
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color32> GetPixels32() const;
  Color GetPixel(int x, int y) const;
  // Channels become bytes by × 255 and truncation.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  void SetPixel(int x, int y, Color color);
  // Replaces the raw bytes (in the texture's format); a buffer of the wrong size is logged and ignored.
  bool LoadRawTextureData(std::span<const std::uint8_t> data);
  std::span<const std::uint8_t> GetRawTextureData() const { return data_; }
  std::span<std::uint8_t> MutableRawTextureData() { return data_; }
  // Sends the pixels to the renderer's copy.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Copies the block (source pixels, origin bottom-left) of what a render texture or a screen read holds
  // into this texture with its lower-left corner at (destX, destY). Parts outside either side are skipped
  // (logged). Like every other write, it reaches the renderer on Apply.
  void ReadPixels(const RenderTexture& source, Rect block, int destX, int destY);
  void ReadPixels(const Image& source, Rect block, int destX, int destY);
  // Changes the size; the pixels become transparent black.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format, bool mipChain);

private:
  bool CheckReadable() const;
  void CopyRgba(const std::uint8_t* rgba, int sourceWidth, int sourceHeight, Rect block, int destX, int destY);
  Color32 Read(size_t pixel) const;
  void Write(size_t pixel, Color32 c);

  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmap_ = false;
  std::vector<std::uint8_t> data_;
};

// A texture the renderer draws into; its pixels are read back through the renderer.
class RenderTexture : public Texture {
public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  // What the renderer drew, RGBA bottom row first (filled by the renderer).
  std::vector<std::uint8_t> pixels;

private:
  int width_, height_;
};

// A rectangle of a texture shown by UI images.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  Rect rect;         // in texture pixels
  Rect textureRect;  // the same rectangle as packed in the texture
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100);
};

}  // namespace engine
