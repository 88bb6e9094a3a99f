/*
 * Checks TextureScale, which resizes a texture in place by nearest pixel or by bilinear blending,
 * with the rows of the result shared out among threads. Expected images come from a formula or
 * from a run with a fixed thread count, and SamePixels names the first pixel that differs. Because
 * scaling overwrites its argument, the tests build or copy a new texture for each run and take any
 * reference beforehand. The later tests cover how rows are split, which requests are refused with
 * a log line, and two scalings running at once.
 */
#include "paint/TextureScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using Tinctor::TextureScale;

// A texture whose pixel (x, y) is pixel(x, y).
Texture2D MakeTexture(int width, int height, const std::function<Color32(int, int)>& pixel) {
  Texture2D tex(width, height);
  std::vector<Color32> colors;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colors.push_back(pixel(x, y));
  tex.SetPixels32(colors);
  return tex;
}

// Every pixel different, so a pixel taken from the wrong place shows.
Color32 Distinct(int x, int y) {
  // The casts wrap modulo 256, but 7 and 11 are odd, so red still identifies the column and green
  // the row for sizes up to 256. Column 39 gives 276, stored as 20, a value no other column of a
  // 40-wide texture has.
  return {static_cast<std::uint8_t>(x * 7 + 3), static_cast<std::uint8_t>(y * 11 + 5),
          static_cast<std::uint8_t>((x * 13 + y * 17) & 0xff), 255};
}

std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Names the first pixel where the two textures differ.
testing::AssertionResult SamePixels(const Texture2D& expected, const Texture2D& actual) {
  if (expected.width() != actual.width() || expected.height() != actual.height())
    return testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                       << expected.width() << " x " << expected.height();
  const auto e = expected.GetPixels32();
  const auto a = actual.GetPixels32();
  // The sizes are equal by now, so i is valid in both arrays. An empty texture skips the loop, so
  // the division by width is not reached with a width of 0.
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i] != a[i])
      return testing::AssertionFailure() << "pixel (" << i % expected.width() << ", " << i / expected.width()
                                         << ") is " << Describe(a[i]) << ", expected " << Describe(e[i]);
  return testing::AssertionSuccess();
}

TEST(TextureScaleTest, PointScaleTakesEveryOtherPixelWhenHalving) {
  for (int processors : {1, 2}) {
    Texture2D tex = MakeTexture(4, 4, Distinct);
    TextureScale::Point(tex, 2, 2, processors);
    // The ratio is 4 / 2 = 2, so result pixel (1, 1) is source pixel (2, 2): the lowest column and
    // row of each 2 x 2 block is taken, with no averaging.
    EXPECT_TRUE(SamePixels(MakeTexture(2, 2, [](int x, int y) { return Distinct(2 * x, 2 * y); }), tex))
        << processors << " processors";
  }
}

TEST(TextureScaleTest, PointScaleOfOnePixelWideSourceRepeatsIt) {
  Texture2D tex = MakeTexture(1, 2, Distinct);
  TextureScale::Point(tex, 3, 4, 2);
  // Rows 0 to 3 of the result take source rows 0, 0, 1, 1, and the three columns all read column
  // 0. Point scaling thus accepts a source one pixel wide, which bilinear scaling refuses.
  EXPECT_TRUE(SamePixels(MakeTexture(3, 4, [](int, int y) { return Distinct(0, y / 2); }), tex));
}

TEST(TextureScaleTest, BilinearFiveToNineInterpolatesWithinEachRow) {
  // Row 1 runs the other way, so a sample that slid past the end of row 0 into row 1 would show.
  Texture2D tex = MakeTexture(5, 2, [](int x, int y) {
    // Column 1 is 50 in row 0 and 200 in row 1; the two rows add up to 250 in each column.
    return Color32{static_cast<std::uint8_t>(y == 0 ? x * 50 : 250 - x * 50), 0, 0, 255};
  });
  TextureScale::Bilinear(tex, 9, 2, 1);
  ASSERT_EQ(9, tex.width());
  ASSERT_EQ(2, tex.height());
  // ratioX = 4 / 9; the last column lies 5/9 of the way from source column 3 (150) to 4 (200).
  const std::vector<int> row0 = {0, 22, 44, 66, 88, 111, 133, 155, 177};
  // Vertically the ratio is (2 - 1) / 2, so result row 1 lies halfway between the source rows and
  // blends to 250 / 2 = 125 across. Results are truncated to bytes, not rounded: 66.7 is 66 in row
  // 0, and a blend landing just under 125 shows as 124 here.
  const std::vector<int> row1 = {125, 124, 125, 125, 125, 125, 125, 125, 125};
  const auto pixels = tex.GetPixels32();
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(row0[x], pixels[x].r) << "column " << x << " of row 0";
    EXPECT_EQ(row1[x], pixels[9 + x].r) << "column " << x << " of row 1";
  }
}

TEST(TextureScaleTest, KeepsTheFormatAndItsByteOrder) {
  // RGB24 has no alpha, so every source pixel is opaque; the same pixels must scale the same in any layout.
  Texture2D reference = MakeTexture(5, 3, Distinct);
  TextureScale::Bilinear(reference, 8, 7, 3);
  for (engine::TextureFormat format :
       {engine::TextureFormat::RGBA32, engine::TextureFormat::RGB24, engine::TextureFormat::ARGB32}) {
    Texture2D source(5, 3, format);
    source.SetPixels32(MakeTexture(5, 3, Distinct).GetPixels32());

    // Scaling changes its argument, so both modes get their own copy and the bilinear run below
    // does not start from the doubled image.
    Texture2D point = source;
    TextureScale::Point(point, 10, 6, 3);
    EXPECT_EQ(format, point.format());
    EXPECT_TRUE(SamePixels(MakeTexture(10, 6, [](int x, int y) { return Distinct(x / 2, y / 2); }), point))
        << "point, format " << static_cast<int>(format);

    Texture2D bilinear = source;
    TextureScale::Bilinear(bilinear, 8, 7, 3);
    EXPECT_EQ(format, bilinear.format());
    EXPECT_TRUE(SamePixels(reference, bilinear)) << "bilinear, format " << static_cast<int>(format);
  }
}

TEST(TextureScaleTest, SlicesGiveTheRemainderToTheCallingThread) {
  using Slices = std::vector<TextureScale::ThreadData>;
  struct Case {
    int processors;
    int newHeight;
    Slices expected;
  };
  // The slice height is newHeight / processors, at least 1, and the last slice runs on to
  // newHeight. Ends are exclusive. For 4 processors and 10 rows, 10 / 4 = 2 gives three slices of
  // 2 rows and a last one of 4; with more processors than rows there are as many slices as rows.
  const std::vector<Case> cases = {
      {4, 10, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
      {1, 10, {{0, 10}}},
      {8, 1, {{0, 1}}},
      {8, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {3, 7, {{0, 2}, {2, 4}, {4, 7}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, TextureScale::Slices(c.processors, c.newHeight))
        << c.processors << " processors, height " << c.newHeight;
}

TEST(TextureScaleTest, ResultDoesNotDependOnTheNumberOfThreads) {
  for (bool bilinear : {false, true}) {
    Texture2D reference = MakeTexture(37, 23, Distinct);
    TextureScale::ThreadedScale(reference, 61, 41, bilinear, 1);
    // 64 processors exceed the 41 rows: one row per thread.
    for (int processors : {2, 4, 7, 64}) {
      Texture2D tex = MakeTexture(37, 23, Distinct);
      TextureScale::ThreadedScale(tex, 61, 41, bilinear, processors);
      EXPECT_TRUE(SamePixels(reference, tex)) << processors << " processors, bilinear " << bilinear;
    }
  }
}

TEST(TextureScaleTest, RefusesSizesItCannotScaleAndLeavesTheTextureAlone) {
  struct Case {
    std::string name;
    int width, height, newWidth, newHeight;
    bool bilinear;
  };
  // Bilinear scaling blends a pixel with its neighbour in the next column and row, so a source one
  // pixel wide or high is refused even though the requested size is fine.
  const std::vector<Case> cases = {
      {"zero width", 4, 4, 0, 4, false},
      {"zero height", 4, 4, 4, 0, true},
      {"negative size", 4, 4, -2, -2, false},
      {"beyond the texture limit", 4, 4, 16385, 1, false},
      {"bilinear of one pixel wide", 1, 4, 3, 3, true},
      {"bilinear of one pixel high", 4, 1, 3, 3, true},
      {"empty source", 0, 0, 3, 3, false},
  };
  for (const Case& c : cases) {
    Texture2D tex = MakeTexture(c.width, c.height, Distinct);
    // Copied before the call because scaling works in place; comparing with it shows that a
    // refusal leaves both size and pixels untouched.
    const Texture2D before = tex;
    engine::LogCapture log;
    TextureScale::ThreadedScale(tex, c.newWidth, c.newHeight, c.bilinear, 4);
    EXPECT_TRUE(SamePixels(before, tex)) << c.name;
    EXPECT_EQ(1, log.Count("TNC: TextureScale cannot")) << c.name;
  }
}

TEST(TextureScaleTest, RefusesAnUnreadableSource) {
  Texture2D tex = MakeTexture(4, 4, Distinct);
  tex.isReadable = false;
  engine::LogCapture log;
  TextureScale::Point(tex, 8, 8, 2);
  // The width is still 4 and not 8, so the refusal comes before the texture is resized.
  EXPECT_EQ(4, tex.width());
  EXPECT_EQ(1, log.Count("TNC: TextureScale cannot read the pixels"));
}

TEST(TextureScaleTest, ScalingsFromTwoThreadsAtOnceDoNotMix) {
  // The two jobs differ in source, size and mode, so a row range or buffer shared between them
  // would spoil at least one result. Both references are finished before the second thread starts.
  Texture2D referenceA = MakeTexture(40, 30, Distinct);
  TextureScale::Bilinear(referenceA, 70, 50, 3);
  Texture2D referenceB = MakeTexture(25, 33, [](int x, int y) { return Distinct(y, x); });
  TextureScale::Point(referenceB, 13, 90, 3);

  constexpr int kRounds = 25;
  // One vector per thread: std::vector<bool> packs several flags into a word, so two threads
  // writing different elements of the same vector would race.
  std::vector<bool> okA(kRounds), okB(kRounds);
  std::thread other([&] {
    for (int i = 0; i < kRounds; ++i) {
      Texture2D tex = MakeTexture(25, 33, [](int x, int y) { return Distinct(y, x); });
      TextureScale::Point(tex, 13, 90, 3);
      okB[i] = SamePixels(referenceB, tex);
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    Texture2D tex = MakeTexture(40, 30, Distinct);
    TextureScale::Bilinear(tex, 70, 50, 3);
    okA[i] = SamePixels(referenceA, tex);
  }
  // Must come before okB is read and before the captured locals go out of scope. The threads just
  // store outcomes, and the expectations run here on the main thread.
  other.join();
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_TRUE(okA[i]) << "bilinear round " << i;
    EXPECT_TRUE(okB[i]) << "point round " << i;
  }
}

TEST(TextureScaleTest, ColorLerpUnclampedExtrapolates) {
  // Computes a + (b - a) * t per channel without limiting t: red is 0 + 1 * 1.5 = 1.5, blue is 1 -
  // 1 * 1.5 = -0.5, and green stays 0.5 as both ends are equal. These values are exact in binary,
  // so plain equality works.
  const engine::Color c = TextureScale::ColorLerpUnclamped({0, 0.5f, 1, 1}, {1, 0.5f, 0, 0}, 1.5f);
  EXPECT_EQ((engine::Color{1.5f, 0.5f, -0.5f, -0.5f}), c);
}

}  // namespace
