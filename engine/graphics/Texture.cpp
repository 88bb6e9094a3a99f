/*
 * Keeps a texture's pixels in CPU memory and tells the renderer, through version numbers, what to
 * send again. Setters write bytes into data_ but leave the version alone; Apply, ApplyRegion and
 * Resize raise it, and ChangedSince turns the gap between two versions into one block or a full
 * refresh. The buffer may be shared with holders from SharedPixels, so the writers go through
 * Unshare, or swap the buffer when they replace it whole. A texture set to keep only the
 * renderer's copy can drop its bytes and have the remake callback write them again; any change
 * from outside that callback ends this mode.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Zero sides pass, so an empty texture is valid. The upper bound keeps even width * height in int
// range: 16384 * 16384 is 268435456.
bool SidesAllowed(int width, int height) { return width >= 0 && height >= 0 && width <= 16384 && height <= 16384; }

}  // namespace

// A refused size is only logged by Resize, and the object then stays 0 x 0 with the default
// format.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
  filterMode = FilterMode::Bilinear;
  wrapMode = TextureWrapMode::Repeat;
  Resize(width, height, format, mipChain);
}

Texture2D::Texture2D(Image image) {
  // The sides are checked first, so a negative one never reaches the cast to size_t, where it
  // would wrap to a huge number.
  if (!SidesAllowed(image.width, image.height) ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Texture2D: the image's bytes do not match its size " + std::to_string(image.width) + " x " +
               std::to_string(image.height));
    return;
  }
  width_ = image.width;
  height_ = image.height;
  *data_ = std::move(image.rgba);
}

bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipmap_); }

bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipChain) {
  if (!SidesAllowed(width, height)) {
    Log::Error("Texture2D: refusing size " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  // The new size makes the old picture meaningless, so remake_ is dropped without running it. A
  // Resize made by the callback itself must keep it, hence the flag.
  if (!remaking_) remake_ = nullptr;
  width_ = width;
  height_ = height;
  format_ = format;
  mipmap_ = mipChain;
  // bytesPerPixel reads format_, so the new format has to be stored before this line.
  const size_t bytes = static_cast<size_t>(width) * height * bytesPerPixel();
  // Whoever holds the old bytes (SharedPixels) keeps them.
  if (data_.use_count() > 1)
    data_ = std::make_shared<std::vector<std::uint8_t>>(bytes, 0);
  else
    data_->assign(bytes, 0);
  // Touch comes before ForgetBlocks, which records the new version as the oldest one that blocks
  // can answer for.
  Touch();
  ForgetBlocks();
  return true;
}

bool Texture2D::CheckReadable() const {
  if (isReadable) return true;
  Log::Error("Texture '" + name + "' is not readable, the pixels cannot be accessed from code");
  return false;
}

// The pixel index is not checked here; callers keep it below width * height and make sure the
// bytes are present. RGB24 stores no alpha, so it reads as 255.
Color32 Texture2D::Read(size_t pixel) const {
  const std::uint8_t* p = data_->data() + pixel * bytesPerPixel();
  switch (format_) {
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
  }
  return {};
}

void Texture2D::Unshare() {
  // This goes first because it may put a rebuilt buffer into data_; the share count must be taken
  // on the buffer that will be written.
  EndRenderersCopyOnly();
  // Holders are made only through this texture, so a count of one cannot grow behind its back.
  if (data_.use_count() > 1) data_ = std::make_shared<std::vector<std::uint8_t>>(*data_);
}

std::span<std::uint8_t> Texture2D::MutableRawTextureData() {
  Unshare();
  return *data_;
}

void Texture2D::Write(size_t pixel, Color32 c) {
  std::uint8_t* p = data_->data() + pixel * bytesPerPixel();
  switch (format_) {
    case TextureFormat::RGBA32: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; break;
    case TextureFormat::RGB24: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
    case TextureFormat::ARGB32: p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; break;
  }
}

static Color ToFloat(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
static Color32 ToBytes(Color c) {
  return {FloatToByteTruncated(c.r), FloatToByteTruncated(c.g), FloatToByteTruncated(c.b), FloatToByteTruncated(c.a)};
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
  // KeepOnlyTheRenderersCopy clears isReadable, so this check also stops reads of bytes that
  // ReleasePixels has let go.
  if (!CheckReadable()) return {};
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
    Log::Error("Texture2D.GetPixels: the block is outside the texture");
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(bw) * bh);
  for (int row = y; row < y + bh; ++row)
    for (int col = x; col < x + bw; ++col) out.push_back(ToFloat(Read(static_cast<size_t>(row) * width_ + col)));
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable()) return {};
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < out.size(); ++i) out[i] = Read(i);
  return out;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable() || width_ == 0 || height_ == 0) return {};
  // Out-of-range coordinates follow the wrap mode.
  if (wrapMode == TextureWrapMode::Repeat) {
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: x = -1 at width 4 gives -1, then 3, then 3.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
  } else {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  return ToFloat(Read(static_cast<size_t>(y) * width_ + x));
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_ ||
      colors.size() < static_cast<size_t>(bw) * bh) {
    Log::Error("Texture2D.SetPixels: the block does not fit the texture or the colours are too few");
    return;
  }
  Unshare();
  size_t i = 0;
  for (int row = y; row < y + bh; ++row)
    for (int col = x; col < x + bw; ++col) Write(static_cast<size_t>(row) * width_ + col, ToBytes(colors[i++]));
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() < static_cast<size_t>(width_) * height_) {
    Log::Error("Texture2D.SetPixels32: too few colours");
    return;
  }
  Unshare();
  for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) Write(i, colors[i]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
  // Unlike SetPixels, a position outside is skipped without a log entry, and the wrap mode plays
  // no part.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Unshare();
  Write(static_cast<size_t>(y) * width_ + x, ToBytes(color));
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
  // The size comes from the dimensions, not from data_, which is empty after ReleasePixels. Input
  // beyond this count is not copied.
  const size_t bytes = ByteCount();
  if (data.size() < bytes) {
    Log::Error("Texture2D.LoadRawTextureData: not enough data provided (will result in overread)");
    return false;
  }
  if (!remaking_) remake_ = nullptr;
  // Every byte is replaced: a shared buffer is left to its holders rather than copied first.
  if (data_.use_count() > 1 || data_->size() != bytes) data_ = std::make_shared<std::vector<std::uint8_t>>(bytes);
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bytes), data_->begin());
  return true;
}

void Texture2D::ReadPixels(const RenderTexture& source, Rect block, int destX, int destY) {
  if (source.pixels.size() < static_cast<size_t>(source.width()) * source.height() * 4) {
    Log::Error("Texture2D.ReadPixels: the render texture holds no pixels; draw into it first");
    return;
  }
  CopyRgba(source.pixels.data(), source.width(), source.height(), block, destX, destY);
}

void Texture2D::ReadPixels(const Image& source, Rect block, int destX, int destY) {
  if (source.rgba.size() < static_cast<size_t>(source.width) * source.height * 4) {
    Log::Error("Texture2D.ReadPixels: the image holds fewer pixels than its size");
    return;
  }
  CopyRgba(source.rgba.data(), source.width, source.height, block, destX, destY);
}

void Texture2D::CopyRgba(const std::uint8_t* rgba, int sourceWidth, int sourceHeight, Rect block, int destX,
                         int destY) {
  // The casts drop fractions towards zero, so 2.9 becomes 2 and -0.5 becomes 0.
  int bx = static_cast<int>(block.x), by = static_cast<int>(block.y);
  int bw = static_cast<int>(block.width), bh = static_cast<int>(block.height);
  Unshare();
  bool clipped = false;
  for (int row = 0; row < bh; ++row) {
    int sy = by + row, dy = destY + row;
    for (int col = 0; col < bw; ++col) {
      int sx = bx + col, dx = destX + col;
      // Source and destination are tested for each pixel, so the rest keep their places: with
      // destX = -2 and a width of 5, columns 0 and 1 are skipped and column 2 lands at x = 0.
      if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight || dx < 0 || dy < 0 || dx >= width_ ||
          dy >= height_) {
        clipped = true;
        continue;
      }
      const std::uint8_t* p = rgba + (static_cast<size_t>(sy) * sourceWidth + sx) * 4;
      Write(static_cast<size_t>(dy) * width_ + dx, {p[0], p[1], p[2], p[3]});
    }
  }
  if (clipped) Log::Warning("Texture2D.ReadPixels: part of the block lies outside the source or this texture");
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  Touch();
  ForgetBlocks();
  knownOpaque.reset();
  if (makeNoLongerReadable) isReadable = false;
}

void Texture2D::ForgetBlocks() {
  blocks_.clear();
  wholeSince_ = version();
}

void Texture2D::ApplyRegion(Block block) {
  const int x0 = std::max(block.x, 0), y0 = std::max(block.y, 0);
  const int x1 = std::min(block.x + block.width, width_), y1 = std::min(block.y + block.height, height_);
  // A block wholly outside leaves the version as it is, so the renderer has nothing to refresh.
  if (x1 <= x0 || y1 <= y0) return;
  Touch();
  // A renderer far behind simply refreshes the whole texture.
  constexpr std::size_t kKeptBlocks = 32;
  if (blocks_.size() == kKeptBlocks) {
    // A copy at the dropped block's version already contains it, so that version is still
    // answerable and older ones are not. With versions 3 to 34 kept, the next block becomes 35,
    // and wholeSince_ moves to 3.
    wholeSince_ = blocks_.front().first;
    blocks_.erase(blocks_.begin());
  }
  blocks_.push_back({version(), {x0, y0, x1 - x0, y1 - y0}});
}

std::optional<Texture2D::Block> Texture2D::ChangedSince(std::uint64_t since) const {
  if (since == version()) return Block{};
  if (since < wholeSince_ || since > version()) return std::nullopt;
  // The box starts inside out, so the first block sets all four edges. Blocks at (0, 0) and (6,
  // 6), each 2 x 2, give one of 8 x 8, untouched pixels between them included.
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  for (const auto& [v, b] : blocks_) {
    if (v <= since) continue;
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.width);
    y1 = std::max(y1, b.y + b.height);
  }
  if (x1 <= x0 || y1 <= y0) return Block{};
  return Block{x0, y0, x1 - x0, y1 - y0};
}

void Texture2D::KeepOnlyTheRenderersCopy(std::function<void(Texture2D&)> remake) {
  remake_ = std::move(remake);
  isReadable = false;
}

void Texture2D::ReleasePixels() {
  // Without a callback the bytes could not be made again, so they stay. The version is not raised,
  // which leaves the renderer's copy current.
  if (!remake_) return;
  // A holder of the bytes (SharedPixels) keeps them; this texture just stops holding them.
  data_ = std::make_shared<std::vector<std::uint8_t>>();
}

void Texture2D::RestorePixels() {
  if (HasPixels()) return;
  data_ = std::make_shared<std::vector<std::uint8_t>>(ByteCount(), 0);
  if (!remake_) return;
  // The callback's own writes reach EndRenderersCopyOnly through Unshare; the flag stops that from
  // clearing remake_ while it is running.
  remaking_ = true;
  remake_(*this);
  remaking_ = false;
}

void Texture2D::EndRenderersCopyOnly() {
  if (!remake_ || remaking_) return;
  // A changed picture cannot be made again: from now on the texture keeps its bytes, as they were before.
  RestorePixels();
  // Cleared only after RestorePixels, which needs the callback to rebuild released bytes.
  remake_ = nullptr;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu) {
  auto s = std::make_shared<Sprite>();
  // A rectangle without area, such as the default argument, becomes the whole texture, or stays
  // zero when there is none. The size must be read before the pointer is moved below.
  if (rect.width <= 0 || rect.height <= 0)
    rect = {0, 0, static_cast<float>(texture ? texture->width() : 0), static_cast<float>(texture ? texture->height() : 0)};
  s->texture = std::move(texture);
  s->rect = rect;
  s->textureRect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  return s;
}

std::shared_ptr<Texture2D> TextureFromImage(const Image& image, std::string name) {
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) return nullptr;
  auto texture = std::make_shared<Texture2D>(image.width, image.height);
  texture->name = std::move(name);
  texture->wrapMode = TextureWrapMode::Clamp;
  // The constructor's default format is RGBA32, the image's own layout, so the bytes are copied
  // unchanged. Loading does not raise the version; Apply does.
  texture->LoadRawTextureData(image.rgba);
  texture->Apply();
  return texture;
}

}  // namespace engine
