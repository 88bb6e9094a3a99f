#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/Stretch.h"

using engine::Stretch;
using engine::PixelRect;

namespace {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  std::uint8_t* at(int x, int y) { return bytes.data() + 4 * (static_cast<std::size_t>(y) * width + x); }
};

Pixels Noise(int width, int height, unsigned seed) {
  Pixels p{width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height)};
  std::mt19937 rng(seed);
  for (auto& b : p.bytes) b = static_cast<std::uint8_t>(rng());
  return p;
}

// What SDL's own stretch makes of the whole image.
Pixels SdlStretch(Pixels& source, int width, int height, Stretch::Filter filter) {
  Pixels out{width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height)};
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(source.bytes.data(), source.width, source.height, 32,
                                                        4 * source.width, SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* dst =
      SDL_CreateRGBSurfaceWithFormatFrom(out.bytes.data(), width, height, 32, 4 * width, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_TRUE(src && dst);
  if (src && dst) {
    const int result = filter == Stretch::Filter::Linear ? SDL_SoftStretchLinear(src, nullptr, dst, nullptr)
                                                         : SDL_SoftStretch(src, nullptr, dst, nullptr);
    EXPECT_EQ(result, 0) << SDL_GetError();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return out;
}

// Index of the first byte where the two differ, or -1.
long FirstDifference(const Pixels& a, const Pixels& b) {
  for (std::size_t i = 0; i < a.bytes.size(); ++i)
    if (a.bytes[i] != b.bytes[i]) return static_cast<long>(i);
  return -1;
}

std::string Where(const Pixels& p, long byte) {
  const long pixel = byte / 4;
  return "pixel (" + std::to_string(pixel % p.width) + ", " + std::to_string(pixel / p.width) + ") channel " +
         std::to_string(byte % 4);
}

struct Sizes {
  int sw, sh, dw, dh;
};

}  // namespace

// Down, up, odd ratios, 2-pixel sources and 1-pixel results, nearest and linear, computed whole and in tiles,
// equal SDL's stretch of the whole image byte for byte.
TEST(Stretch, EqualsTheSoftwareStretchWholeAndInParts) {
  const Sizes cases[] = {{1024, 1024, 720, 720}, {512, 512, 516, 516}, {1024, 1024, 1080, 1080}, {37, 53, 211, 17},
                         {300, 200, 299, 201},   {2, 2, 9, 7},         {5, 3, 1, 1},          {64, 64, 64, 64},
                         {1000, 700, 333, 999}};
  unsigned seed = 1;
  for (const Stretch::Filter filter : {Stretch::Filter::Linear, Stretch::Filter::Nearest})
  for (const Sizes& s : cases) {
    SCOPED_TRACE(std::string(filter == Stretch::Filter::Linear ? "linear " : "nearest ") + std::to_string(s.sw) +
                 "x" + std::to_string(s.sh) + " -> " + std::to_string(s.dw) + "x" + std::to_string(s.dh));
    Pixels source = Noise(s.sw, s.sh, seed++);
    const Pixels expected = SdlStretch(source, s.dw, s.dh, filter);
    const Stretch scale(s.sw, s.sh, s.dw, s.dh, filter);

    Pixels whole{s.dw, s.dh, std::vector<std::uint8_t>(expected.bytes.size(), 0)};
    scale.Scale(source.bytes.data(), 4 * s.sw, {0, 0, s.dw, s.dh}, whole.bytes.data(), 4 * s.dw);
    const long wrongWhole = FirstDifference(whole, expected);
    EXPECT_EQ(wrongWhole, -1) << "whole: " << Where(expected, wrongWhole);

    // Tiles of odd sizes, the source read bottom row first through a negative pitch.
    Pixels flipped = source;
    for (int y = 0; y < s.sh; ++y)
      std::memcpy(flipped.at(0, s.sh - 1 - y), source.at(0, y), 4 * static_cast<std::size_t>(s.sw));
    Pixels tiled{s.dw, s.dh, std::vector<std::uint8_t>(expected.bytes.size(), 0)};
    for (int y = 0; y < s.dh; y += 13)
      for (int x = 0; x < s.dw; x += 29)
        scale.Scale(flipped.at(0, s.sh - 1), -4 * s.sw, {x, y, 29, 13}, tiled.at(x, y), 4 * s.dw);
    const long wrongTiled = FirstDifference(tiled, expected);
    EXPECT_EQ(wrongTiled, -1) << "tiles: " << Where(expected, wrongTiled);
  }
}

// A changed block of the source changes the stretch only inside the destination rectangle named for it.
TEST(Stretch, DestinationOfHoldsEveryPixelAChangeReaches) {
  const Sizes cases[] = {{1024, 1024, 720, 720}, {100, 80, 333, 170}, {40, 40, 7, 9}};
  for (const Stretch::Filter filter : {Stretch::Filter::Linear, Stretch::Filter::Nearest})
  for (const Sizes& s : cases) {
    Pixels source = Noise(s.sw, s.sh, 7);
    int differing = 0;  // a strong reduction may sample none of a 1-pixel block, but not none of them all
    const Pixels before = SdlStretch(source, s.dw, s.dh, filter);
    const PixelRect blocks[] = {{0, 0, 1, 1}, {s.sw - 1, s.sh - 1, 1, 1}, {s.sw / 3, s.sh / 2, 5, 3}, {1, 0, s.sw - 1, 2},
                                {s.sw / 4, s.sh / 4, s.sw / 2, s.sh / 2}};
    for (const PixelRect& block : blocks) {
      Pixels changed = source;
      for (int y = block.y; y < block.y + block.height; ++y)
        for (int x = block.x; x < block.x + block.width; ++x)
          for (int c = 0; c < 4; ++c) changed.at(x, y)[c] ^= 0xA5;
      const Pixels after = SdlStretch(changed, s.dw, s.dh, filter);
      const PixelRect reach = Stretch(s.sw, s.sh, s.dw, s.dh, filter).DestinationOf(block);
      for (int y = 0; y < s.dh; ++y)
        for (int x = 0; x < s.dw; ++x) {
          const std::size_t i = 4 * (static_cast<std::size_t>(y) * s.dw + x);
          if (std::memcmp(&before.bytes[i], &after.bytes[i], 4) == 0) continue;
          ++differing;
          EXPECT_TRUE(x >= reach.x && x < reach.x + reach.width && y >= reach.y && y < reach.y + reach.height)
              << "(" << x << ", " << y << ") changed outside the reach of block " << block.x << "," << block.y;
        }
      // The reach is tight: no more than a pixel beyond what a 2-tap filter can touch on each side.
      EXPECT_LE(reach.width, block.width * s.dw / s.sw + 2 * (s.dw / s.sw) + 4);
    }
    EXPECT_GT(differing, 0);
  }
}

// SDL's plain C scaler (taken where it was built without vector code, as for the browser) blends each axis
// into 8 bits. The narrow arithmetic equals that formula, whole and in tiles, and differs from the wide one, so
// the probe that picks between them can tell them apart.
TEST(Stretch, NarrowArithmeticEqualsTheTwoEightBitPasses) {
  const Sizes cases[] = {{1024, 1024, 720, 720}, {37, 53, 211, 17}, {2, 2, 9, 7}, {300, 200, 299, 201}};
  for (const Sizes& s : cases) {
    SCOPED_TRACE(std::to_string(s.sw) + "x" + std::to_string(s.sh) + " -> " + std::to_string(s.dw) + "x" +
                 std::to_string(s.dh));
    Pixels source = Noise(s.sw, s.sh, 11);
    // The C scaler's positions are the wide one's; only the rounding of the blends differs.
    const Stretch wide(s.sw, s.sh, s.dw, s.dh, Stretch::Filter::Linear, Stretch::Arithmetic::Wide);
    const Stretch narrow(s.sw, s.sh, s.dw, s.dh, Stretch::Filter::Linear, Stretch::Arithmetic::Narrow);
    Pixels expected{s.dw, s.dh, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(s.dw) * s.dh)};
    Pixels wideOut = expected, whole = expected, tiled = expected;
    wide.Scale(source.bytes.data(), 4 * s.sw, {0, 0, s.dw, s.dh}, wideOut.bytes.data(), 4 * s.dw);
    // The taps are the 16.16 positions of SDL's scaler, computed here on their own.
    const auto taps = [](int n, int d, int i, int& k, int& f) {
      const std::int64_t step = (static_cast<std::int64_t>(n) << 16) / d;
      const std::int64_t p = ((step * 0x8000 + 0x8000) >> 16) - 0x8000 + step * i;
      k = p < 0 ? 0 : (p >> 16) > n - 2 ? n - 2 : static_cast<int>(p >> 16);
      f = p < 0 ? 0 : (p >> 16) > n - 2 ? 128 : static_cast<int>((p >> 9) & 127);
    };
    for (int y = 0; y < s.dh; ++y)
      for (int x = 0; x < s.dw; ++x) {
        int kx, fx, ky, fy;
        taps(s.sw, s.dw, x, kx, fx);
        taps(s.sh, s.dh, y, ky, fy);
        for (int c = 0; c < 4; ++c) {
          const int left = (source.at(kx, ky)[c] * (128 - fy) + source.at(kx, ky + 1)[c] * fy) >> 7;
          const int right = (source.at(kx + 1, ky)[c] * (128 - fy) + source.at(kx + 1, ky + 1)[c] * fy) >> 7;
          expected.at(x, y)[c] = static_cast<std::uint8_t>((left * (128 - fx) + right * fx) >> 7);
        }
      }
    narrow.Scale(source.bytes.data(), 4 * s.sw, {0, 0, s.dw, s.dh}, whole.bytes.data(), 4 * s.dw);
    const long wrongWhole = FirstDifference(whole, expected);
    EXPECT_EQ(wrongWhole, -1) << "whole: " << Where(expected, wrongWhole);
    for (int y = 0; y < s.dh; y += 13)
      for (int x = 0; x < s.dw; x += 29) narrow.Scale(source.at(0, 0), 4 * s.sw, {x, y, 29, 13}, tiled.at(x, y), 4 * s.dw);
    const long wrongTiled = FirstDifference(tiled, expected);
    EXPECT_EQ(wrongTiled, -1) << "tiles: " << Where(expected, wrongTiled);
    if (s.sw > 2) {
      EXPECT_NE(FirstDifference(wideOut, expected), -1) << "the two arithmetics agree";
    }
  }
}
