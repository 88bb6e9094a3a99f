#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of pixels, origin top-left, [x, x + width) by [y, y + height).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Scaling of 4-byte pixels with the arithmetic of the software renderer's stretch (nearest or linear): every
// destination pixel comes out byte for byte as that stretch of the whole image gives it, yet any part of the
// destination can be computed alone. A canvas drawn scaled then costs, after a change, the pixels the change
// reaches on screen instead of the whole picture.
//
// Per axis, destination pixel i samples source pixels k and k + 1 with weights 128 - f and f (f in 0..128).
// Linear: rows are blended first, then the two columns. SDL has two arithmetics for this: its vector scalers
// keep the row blend in 16 bits a channel and shift the final sum down by 14 (Wide); its plain C scaler shifts
// each blend down by 7 into 8 bits (Narrow), which rounds some channels one level lower.
// Nearest: one source pixel, whose weight is 128.
class Stretch {
public:
  enum class Filter { Nearest, Linear };
  enum class Arithmetic { Wide, Narrow };
  // Source and destination sizes; the source needs at least 2 x 2 pixels.
  Stretch(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight, Filter filter,
          Arithmetic arithmetic = SoftwareArithmetic());

  // The arithmetic of the linear stretch in the SDL this process runs with: found once, by stretching a small
  // probe image with SDL and comparing, since which scaler SDL takes depends on how it was built and on the
  // processor.
  static Arithmetic SoftwareArithmetic();

  static bool Supports(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);

  int sourceWidth() const { return sourceWidth_; }
  int sourceHeight() const { return sourceHeight_; }
  int destinationWidth() const { return static_cast<int>(columns_.size()); }
  int destinationHeight() const { return static_cast<int>(rows_.size()); }

  // The destination pixels that read any source pixel of `source` (clipped to the destination).
  PixelRect DestinationOf(PixelRect source) const;

  // Computes the destination pixels of `part`. `source` points at the source's top row and `sourcePitch`
  // steps one row down (negative for an image stored bottom row first); `destination` points at the first
  // pixel of `part`, rows `destinationPitch` bytes apart.
  void Scale(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part, std::uint8_t* destination,
             std::ptrdiff_t destinationPitch) const;

private:
  struct Tap {
    std::int32_t first;  // source pixel of weight 128 - weight; the next one has weight `weight`
    std::int32_t weight;
  };
  static std::vector<Tap> LinearTaps(int sourceCount, int destinationCount);
  static std::vector<Tap> NearestTaps(int sourceCount, int destinationCount);
  void ScaleLinear(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part, std::uint8_t* destination,
                   std::ptrdiff_t destinationPitch) const;
  void ScaleNearest(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part, std::uint8_t* destination,
                    std::ptrdiff_t destinationPitch) const;
  void ScaleNarrowRow(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa, std::uint16_t wb,
                      std::size_t span, PixelRect part, std::uint8_t* out, std::vector<std::uint16_t>& blended) const;
  // First and one-past-last destination index whose taps touch source [from, to).
  static void Reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last);

  int sourceWidth_, sourceHeight_;
  Filter filter_;
  Arithmetic arithmetic_;
  std::vector<Tap> columns_, rows_;
};

}  // namespace engine
