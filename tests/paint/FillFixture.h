#pragma once

// The pictures the fill tests share: small grids written inline and random pictures built to catch a fast
// walk out, with the comparison of a fill against the breadth-first reference (support/FillReference.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/tools/FloodFillTools.h"
#include "support/FillReference.h"
#include "support/PixelGrid.h"

namespace fillref {

using testing_support::FirstDifference;
using testing_support::Grid;
using testing_support::LockGrid;
using testing_support::Rgba;

// Everything a fill reads or writes, so that one picture can be handed to two engines.
struct Picture {
  int width = 0, height = 0;
  Bytes pixels, mask, lock;
  engine::Color32 paint{255, 0, 0, 255};
  std::uint8_t threshold = 128;
  bool canDrawOnBlack = true;
  Tinctor::BrushProperties brushMode = Tinctor::BrushProperties::Default;

  void LoadInto(Tinctor::Tinctor& t) const {
    t.texWidth = width;
    t.texHeight = height;
    t.pixels = pixels;
    t.maskPixels = mask;
    t.lockMaskPixels = lock;
    t.paintColor = paint;
    t.paintThreshold = threshold;
    t.canDrawOnBlack = canDrawOnBlack;
    t.brushMode = brushMode;
  }
};

// A base for the fill tests: an engine with a picture loaded and the log captured.
class FillTest : public testing::Test {
protected:
  void Load(const std::vector<std::string>& canvas, const std::vector<std::string>& mask = {}) {
    t.texHeight = static_cast<int>(canvas.size());
    t.texWidth = static_cast<int>(canvas.front().size());
    t.pixels = Grid(canvas);
    if (!mask.empty()) t.maskPixels = Grid(mask);
    // A lock mask that no fill would make, to see whether a fill replaced it.
    t.lockMaskPixels.assign(t.pixels.size(), 7);
  }
  void ExpectCanvas(const std::vector<std::string>& rows) {
    const std::string diff = FirstDifference(t.pixels, Grid(rows), t.texWidth);
    EXPECT_TRUE(diff.empty()) << diff;
  }
  void ExpectLock(const std::vector<std::string>& rows) {
    const std::string diff = FirstDifference(t.lockMaskPixels, LockGrid(rows), t.texWidth);
    EXPECT_TRUE(diff.empty()) << diff;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) texts.push_back(line.text);
    return texts;
  }

  Tinctor::Tinctor t;
  engine::LogCapture log;
};

// Random pictures with regions, colours one step either side of the threshold, channel mixes of the
// seed and paint colours, black and transparent pixels, a mask unlike the canvas, and seeds often on
// the border. The generator is seeded per case, so a failure names the case that reproduces it.
class RandomPictures {
public:
  explicit RandomPictures(std::uint32_t seed) : rng_(seed) {}

  Picture Next(int& seedX, int& seedY) {
    Picture p;
    const bool big = Chance(0.06);
    // Big pictures often have widths around the 16- and 64-pixel blocks the fast walk works in.
    static constexpr int kBlockWidths[] = {15, 16, 17, 63, 64, 65, 127, 128, 129};
    p.width = big ? (Chance(0.5) ? kBlockWidths[Uniform(0, 8)] : Uniform(1, 150)) : Uniform(1, 37);
    p.height = Uniform(1, big ? 70 : 23);
    static constexpr std::uint8_t kThresholds[] = {0, 1, 2, 10, 127, 128, 200, 255};
    p.threshold = Chance(0.8) ? kThresholds[Uniform(0, 7)] : static_cast<std::uint8_t>(Uniform(0, 255));
    p.canDrawOnBlack = Chance(0.5);
    p.brushMode = Chance(0.5) ? Tinctor::BrushProperties::Pattern : Tinctor::BrushProperties::Default;

    const engine::Color32 base = RandomColour();
    p.paint = Chance(0.3) ? Near(base, p.threshold) : RandomColour();
    const std::vector<engine::Color32> palette = Palette(base, p.paint, p.threshold);
    p.pixels = Image(p.width, p.height, palette);
    // The mask has a palette of its own, built around another colour, so its regions differ from the canvas's.
    const engine::Color32 maskBase = Chance(0.5) ? engine::Color32{0, 0, 0, 0} : RandomColour();
    p.mask = Image(p.width, p.height, Palette(maskBase, p.paint, p.threshold));
    p.lock.assign(4 * static_cast<std::size_t>(p.width) * p.height, 0);
    for (auto& b : p.lock) b = Chance(0.3) ? 1 : 0;

    seedX = Uniform(0, p.width - 1);
    seedY = Uniform(0, p.height - 1);
    if (Chance(0.35)) {
      // On an edge or in a corner.
      const int side = Uniform(0, 3);
      if (side == 0) seedX = 0;
      if (side == 1) seedX = p.width - 1;
      if (side == 2 || Chance(0.3)) seedY = 0;
      if (side == 3) seedY = p.height - 1;
    }
    // Sometimes the paint colour is the seed's own colour, on the canvas or on the mask.
    if (Chance(0.08))
      p.paint = At(p.pixels, p.width, seedX, seedY);
    else if (Chance(0.08))
      p.paint = At(p.mask, p.width, seedX, seedY);
    return p;
  }

private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Uniform(0, 255)); }
  static std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

  engine::Color32 RandomColour() {
    const std::uint8_t alpha = Chance(0.6) ? 255 : Chance(0.5) ? 0 : Byte();
    return {Byte(), Byte(), Byte(), alpha};
  }

  // A colour whose channels lie one step inside or outside the threshold of c.
  engine::Color32 Near(engine::Color32 c, int threshold) {
    std::uint8_t ch[4] = {c.r, c.g, c.b, c.a};
    for (auto& v : ch) {
      if (Chance(0.5)) continue;
      const int step = threshold + Uniform(0, 1);
      v = Clamp(Chance(0.5) ? v + step : v - step);
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }

  std::vector<engine::Color32> Palette(engine::Color32 base, engine::Color32 paint, int threshold) {
    std::vector<engine::Color32> palette = {
        base, base, base, paint, {0, 0, 0, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {40, 40, 40, 255}};
    const std::uint8_t t = Clamp(threshold), below = Clamp(threshold - 1);
    palette.push_back({t, below, below, 255});
    palette.push_back({below, below, below, Byte()});
    for (int i = 0; i < 4; ++i) palette.push_back(Near(base, threshold));
    palette.push_back(Near(paint, threshold));
    for (int i = 0; i < 2; ++i) {
      // Channels taken one by one from the base or the paint colour.
      palette.push_back({Chance(0.5) ? base.r : paint.r, Chance(0.5) ? base.g : paint.g, Chance(0.5) ? base.b : paint.b,
                         Chance(0.5) ? base.a : paint.a});
    }
    palette.push_back(RandomColour());
    return palette;
  }

  Bytes Image(int w, int h, const std::vector<engine::Color32>& palette) {
    Bytes out(4 * static_cast<std::size_t>(w) * h);
    auto put = [&](int x, int y, engine::Color32 c) {
      const std::size_t i = 4 * (static_cast<std::size_t>(y) * w + x);
      out[i] = c.r, out[i + 1] = c.g, out[i + 2] = c.b, out[i + 3] = c.a;
    };
    auto pick = [&] { return palette[Uniform(0, static_cast<int>(palette.size()) - 1)]; };
    if (Chance(0.5)) {
      // Blobs: each pixel mostly copies its left or lower neighbour.
      const double keep = Chance(0.5) ? 0.9 : 0.6;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (Chance(keep) && (x > 0 || y > 0)) {
            const bool left = y == 0 || (x > 0 && Chance(0.5));
            put(x, y, left ? At(out, w, x - 1, y) : At(out, w, x, y - 1));
          } else {
            put(x, y, pick());
          }
        }
    } else {
      // Rectangles and one-pixel lines over a plain ground.
      const engine::Color32 ground = pick();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(x, y, ground);
      const int shapes = Uniform(0, 12);
      for (int s = 0; s < shapes; ++s) {
        const engine::Color32 c = pick();
        int x0 = Uniform(0, w - 1), y0 = Uniform(0, h - 1);
        int x1 = Uniform(x0, w - 1), y1 = Uniform(y0, h - 1);
        if (Chance(0.3))
          x1 = x0;
        else if (Chance(0.3))
          y1 = y0;
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) put(x, y, c);
      }
    }
    return out;
  }

  static engine::Color32 At(const Bytes& b, int w, int x, int y) {
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * w + x);
    return {b[i], b[i + 1], b[i + 2], b[i + 3]};
  }

  std::mt19937 rng_;
};

// Runs the fill and the reference on many random pictures and compares pixels and lock masks byte for
// byte; reports the case, the fill and the seed of the first mismatch.
inline void ExpectMatchesReference(Fill fill, std::uint32_t seed, int cases) {
  RandomPictures pictures(seed);
  engine::LogCapture quiet;
  for (int n = 0; n < cases; ++n) {
    int x = 0, y = 0;
    const Picture picture = pictures.Next(x, y);
    Tinctor::Tinctor fast, slow;
    picture.LoadInto(fast);
    picture.LoadInto(slow);
    RunFill(fill, x, y, fast);
    ReferenceFill(fill, x, y, slow);
    quiet.Clear();
    const std::string where = std::string(NameOf(fill)) + ", generator seed " + std::to_string(seed) + ", case " +
                              std::to_string(n) + ", canvas " + std::to_string(picture.width) + " x " +
                              std::to_string(picture.height) + ", fill seed (" + std::to_string(x) + ", " +
                              std::to_string(y) + ")";
    const std::string pixels = FirstDifference(fast.pixels, slow.pixels, picture.width);
    const std::string lock = FirstDifference(fast.lockMaskPixels, slow.lockMaskPixels, picture.width);
    ASSERT_TRUE(pixels.empty()) << where << ": pixels: " << pixels;
    ASSERT_TRUE(lock.empty()) << where << ": lock mask: " << lock;
    ASSERT_EQ(fast.maskPixels, picture.mask) << where << ": the mask image changed";
  }
}

}  // namespace fillref
