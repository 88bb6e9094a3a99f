#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // An RGBA texture of the image, taking its bytes over; an image whose bytes do not match its size gives an
  // empty texture (logged).
  explicit Texture2D(Image image);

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
  std::span<const std::uint8_t> GetRawTextureData() const { return *data_; }
  // The bytes to change in place; valid until the next SharedPixels.
  std::span<std::uint8_t> MutableRawTextureData();
  // The raw bytes as they are now, without a copy: a later change to this texture copies them first, so the
  // holder keeps exactly what it got (a film written on another thread, say).
  std::shared_ptr<const std::vector<std::uint8_t>> SharedPixels() const { return data_; }
  // Sends the pixels to the renderer's copy. Forgets knownOpaque.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // A block of pixels, origin bottom-left.
  struct Block {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Like Apply for a change that lies inside the block (clipped to the texture): the renderer then refreshes only
  // the blocks changed since its copy was made. The caller promises that nothing outside it changed since the
  // last Apply or ApplyRegion.
  void ApplyRegion(Block block);
  // One block covering every change since the texture was at `version` (width 0 when nothing changed), or
  // nothing when the whole texture must be sent again (a whole Apply since, or too many blocks ago to tell).
  std::optional<Block> ChangedSince(std::uint64_t version) const;
  // Set by an owner that keeps track: true when every texel has alpha 255. Unset, the renderer reads the pixels.
  std::optional<bool> knownOpaque;
  // Copies the block (source pixels, origin bottom-left) of what a render texture or a screen read holds
  // into this texture with its lower-left corner at (destX, destY). Parts outside either side are skipped
  // (logged). Like every other write, it reaches the renderer on Apply.
  void ReadPixels(const RenderTexture& source, Rect block, int destX, int destY);
  void ReadPixels(const Image& source, Rect block, int destX, int destY);
  // Changes the size; the pixels become transparent black.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format, bool mipChain);

  // For pictures that only the renderer reads and nothing changes (shapes drawn by code): from now on the
  // texture is not readable, the renderer lets go of the bytes here once its own copy holds them (ReleasePixels),
  // and remake writes them again (without Apply) should a renderer without a copy need them (RestorePixels). Any
  // later change ends this: the texture keeps its bytes again.
  void KeepOnlyTheRenderersCopy(std::function<void(Texture2D&)> remake);
  bool keepsOnlyTheRenderersCopy() const { return static_cast<bool>(remake_); }
  // Whether every byte of the texture is here (not let go by ReleasePixels).
  bool HasPixels() const { return data_->size() == ByteCount(); }
  // Lets go of the bytes of a texture that keeps only the renderer's copy; nothing else changes.
  void ReleasePixels();
  // Makes the bytes that were let go again.
  void RestorePixels();

private:
  bool CheckReadable() const;
  // The bytes all pixels take in the texture's format.
  size_t ByteCount() const { return static_cast<size_t>(width_) * height_ * bytesPerPixel(); }
  void CopyRgba(const std::uint8_t* rgba, int sourceWidth, int sourceHeight, Rect block, int destX, int destY);
  Color32 Read(size_t pixel) const;
  void Write(size_t pixel, Color32 c);

  void ForgetBlocks();
  // Makes the bytes this texture's own before a change, when someone holds them (SharedPixels).
  void Unshare();
  void EndRenderersCopyOnly();

  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::uint64_t wholeSince_ = 0;  // versions before it cannot be answered by blocks
  std::vector<std::pair<std::uint64_t, Block>> blocks_;  // version each ApplyRegion produced, and its block
  bool mipmap_ = false;
  std::function<void(Texture2D&)> remake_;
  bool remaking_ = false;
  std::shared_ptr<std::vector<std::uint8_t>> data_ = std::make_shared<std::vector<std::uint8_t>>();
};

// An applied RGBA texture of the image's pixels, clamped at its edges; an empty image gives nothing.
std::shared_ptr<Texture2D> TextureFromImage(const Image& image, std::string name = {});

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
