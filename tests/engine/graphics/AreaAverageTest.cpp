// Area averaging of RGBA pixels: exact sums, alpha-weighted colours, any ratio up or down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/AreaAverage.h"

using engine::AreaAverage;

namespace {

using Pixels = std::vector<std::uint8_t>;

// Rows top first, no padding.
Pixels Scale(const Pixels& source, int sw, int sh, int dw, int dh) {
  Pixels out(4 * static_cast<std::size_t>(dw) * dh, 0xee);
  EXPECT_TRUE(AreaAverage::Scale(source.data(), 4 * sw, sw, sh, out.data(), 4 * dw, dw, dh));
  return out;
}

Pixels Repeat(std::vector<std::uint8_t> pixel, int count) {
  Pixels p;
  for (int i = 0; i < count; ++i) p.insert(p.end(), pixel.begin(), pixel.end());
  return p;
}

}  // namespace

TEST(AreaAverage, AveragesTheAreaEachPixelCovers) {
  const Pixels ink{0, 0, 0, 255}, clear{255, 255, 255, 0};
  auto join = [](std::initializer_list<Pixels> parts) {
    Pixels p;
    for (const Pixels& part : parts) p.insert(p.end(), part.begin(), part.end());
    return p;
  };
  struct Case {
    const char* name;
    Pixels source;
    int sw, sh, dw, dh;
    Pixels expected;
  };
  const Case cases[] = {
      {"two by two to one", join({{10, 20, 30, 255}, {30, 40, 50, 255}, {50, 60, 70, 255}, {70, 80, 90, 255}}), 2, 2, 1,
       1, {40, 50, 60, 255}},
      // See-through pixels lend no colour: the result is half-transparent black, which blends as ink should.
      {"ink beside transparent white", join({ink, clear}), 2, 1, 1, 1, {0, 0, 0, 128}},
      {"all transparent", join({clear, clear}), 2, 1, 1, 1, {0, 0, 0, 0}},
      // Three to two: each result pixel covers one and a half source pixels.
      {"three to two", join({ink, clear, clear}), 3, 1, 2, 1, join({{0, 0, 0, 170}, {0, 0, 0, 0}})},
      {"two to three", join({ink, clear}), 2, 1, 3, 1, join({ink, {0, 0, 0, 128}, {0, 0, 0, 0}})},
      {"a column down to one row", join({ink, clear, clear, clear}), 1, 4, 1, 1, {0, 0, 0, 64}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scale(c.source, c.sw, c.sh, c.dw, c.dh), c.expected) << c.name;
}

TEST(AreaAverage, SameSizeGivesTheSourceAndUniformStaysUniform) {
  std::mt19937 rng(7);
  Pixels noise(4 * 37 * 23);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  // A fully transparent pixel has no colour to keep (it comes out transparent black).
  for (std::size_t i = 3; i < noise.size(); i += 4) noise[i] = static_cast<std::uint8_t>(std::max<int>(noise[i], 1));
  EXPECT_EQ(Scale(noise, 37, 23, 37, 23), noise);
  // The paint screen's ratio and some awkward ones, both ways.
  const Pixels paper{229, 226, 174, 255};
  const std::pair<int, int> widths[] = {{1024, 584}, {1024, 583}, {7, 3}, {5, 13}};
  for (auto [sw, dw] : widths) {
    EXPECT_EQ(Scale(Repeat(paper, sw * 3), sw, 3, dw, 2), Repeat(paper, dw * 2)) << sw << " to " << dw;
  }
}

TEST(AreaAverage, KeepsAThinLineWithSoftEdges) {
  // A line one pixel wide, reduced to a little more than half: no column loses it, and its edges are in
  // between ink and paper rather than either.
  constexpr int kSide = 64, kShown = 37;
  Pixels source = Repeat({0, 0, 0, 0}, kSide * kSide);
  for (int y = 0; y < kSide; ++y) source[4 * static_cast<std::size_t>(y * kSide + y) + 3] = 255;
  const Pixels out = Scale(source, kSide, kSide, kShown, kShown);
  int between = 0;
  for (int y = 0; y < kShown; ++y) {
    int strongest = 0;
    for (int x = 0; x < kShown; ++x) {
      const int a = out[4 * static_cast<std::size_t>(y * kShown + x) + 3];
      strongest = std::max(strongest, a);
      between += a > 0 && a < 255;
    }
    EXPECT_GT(strongest, 60) << "row " << y;
  }
  EXPECT_GT(between, kShown);
}

TEST(AreaAverage, RefusesEmptyAndOversizedSizes) {
  Pixels one{1, 2, 3, 4}, out(4 * 4, 0xee);
  struct Sizes {
    int sw, sh, dw, dh;
  };
  const Sizes refused[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, -2}, {1, 1, AreaAverage::kMaxSide + 1, 1}};
  for (const Sizes& z : refused)
    EXPECT_FALSE(AreaAverage::Scale(one.data(), 4, z.sw, z.sh, out.data(), 4, z.dw, z.dh)) << z.sw << " " << z.dw;
  EXPECT_EQ(out, Pixels(16, 0xee));
}
