// The rasterising helpers on small cases whose answer is known.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "contentgen/Canvas.h"
#include "contentgen/Geometry.h"
#include "contentgen/LineArt.h"
#include "contentgen/Sounds.h"
#include "tools/GeneratedContent.h"

namespace contentgen {
namespace {

std::uint8_t AlphaAt(const Image& image, int x, int y) { return image.At(x, y)[3]; }

TEST(LineArt, LinesAreSolidAcrossTheirWidthWithASoftRim) {
  LineArt art(64);
  art.Pen(8);
  // Half the pen is 4, so the line covers y from 28.25 to 36.25. The quarter-pixel offset makes
  // the two rims differ, which shows a line shifted by a fraction of a pixel.
  art.Line({{8, 32.25}, {56, 32.25}});
  const Image image = art.Render();
  // Rows whose centres lie within half the width (4 px) are solid; the next ones get the
  // part of a pixel that the line still covers.
  for (int y = 29; y <= 35; ++y) EXPECT_EQ(AlphaAt(image, 32, y), 255) << "y " << y;
  // Row 28 is covered from 28.25 to 29, and 0.75 * 255 rounds to 191; row 36 is covered up to
  // 36.25, and 0.25 * 255 rounds to 64.
  EXPECT_EQ(AlphaAt(image, 32, 28), 191);
  EXPECT_EQ(AlphaAt(image, 32, 36), 64);
  EXPECT_EQ(AlphaAt(image, 32, 27), 0);
  EXPECT_EQ(AlphaAt(image, 32, 37), 0);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) EXPECT_EQ(image.pixels[i], 0);
}

TEST(LineArt, ShapeHidesWhatIsBehindIt) {
  LineArt art(100);
  art.Pen(6);
  art.Line({{10, 50}, {90, 50}});
  // Order matters: the shape comes after the line, so it clears the line inside the circle. At x =
  // 15 the line is still outside the circle, which starts at x = 25, and must survive.
  art.Shape(Circle({50, 50}, 25));
  const Image image = art.Render();
  EXPECT_EQ(AlphaAt(image, 50, 50), 0) << "the line shows through the shape";
  EXPECT_EQ(AlphaAt(image, 15, 50), 255);
  EXPECT_EQ(AlphaAt(image, 50, 25), 255) << "the shape's own outline is missing";
}

TEST(LineArt, UnionDrawsOnlyTheOuterOutline) {
  LineArt art(120);
  art.Pen(6);
  art.Union({Circle({45, 60}, 30), Circle({75, 60}, 30)});
  const Image image = art.Render();
  EXPECT_EQ(AlphaAt(image, 60, 60), 0) << "an inner arc of the union was drawn";
  // The outermost points of the union: 45 - 30 = 15 on the left and 75 + 30 = 105 on the right.
  EXPECT_EQ(AlphaAt(image, 15, 60), 255);
  EXPECT_EQ(AlphaAt(image, 105, 60), 255);
}

TEST(LineArt, NarrowEnclosedGapsBecomeLine) {
  LineArt art(100);
  art.Pen(6);
  art.Loop(Rect(20, 20, 60, 60));
  art.Line({{20, 30}, {80, 30}});  // leaves a gap of 4 pixels between two lines
  const Image image = art.Render();
  // With 3 pixels of pen on either side, the top edge ends at y = 23 and the line starts at y =
  // 27, so row 26 is the last row of the gap. The region below runs from 33 to 77 and is far too
  // wide to be closed.
  EXPECT_EQ(AlphaAt(image, 50, 26), 255) << "the sliver stayed open";
  EXPECT_EQ(AlphaAt(image, 50, 55), 0) << "the big region was filled";
  EXPECT_EQ(AlphaAt(image, 5, 5), 0) << "the outside was filled";
}

TEST(LineArt, ProbesLieInsideTheirOutlineAndAvoidLaterShapes) {
  LineArt art(200);
  art.Pen(8);
  art.Loop(Rect(20, 20, 160, 160));
  art.Shape(Circle({100, 100}, 50));
  const std::vector<RegionProbe> probes = art.Probes();
  ASSERT_FALSE(probes.empty());
  bool inCircle = false;
  for (const RegionProbe& p : probes) {
    EXPECT_TRUE(p.x > 20 && p.x < 180 && p.y > 20 && p.y < 180);
    // Probes are pixel indices; adding 0.5 measures from the pixel's centre.
    const double d = Length(Vec2{p.x + 0.5, p.y + 0.5} - Vec2{100, 100});
    // The allowed box tells which outline a probe belongs to: the circle ends at x = 150, the
    // square at x = 180, and 160 separates them. Only probes of the square must keep out of the
    // circle.
    if (p.allowed.x1 < 160) {
      inCircle = true;
    } else {
      EXPECT_GT(d, 50) << "a probe of the square lies inside the circle drawn over it";
    }
  }
  EXPECT_TRUE(inCircle);
}

TEST(Canvas, FillCoversExactlyTheAreaWithSoftEdges) {
  Canvas c(20, 20);
  c.Fill(Rect(5, 5, 10, 10), {1, 1, 1, 1});
  c.Fill(Rect(8, 8, 4, 4), {1, 0, 0, 1});
  const Image image = c.ToImage();
  EXPECT_EQ(image.At(6, 6)[3], 255);
  EXPECT_EQ(image.At(6, 6)[1], 255);
  // Green tells the two fills apart, since red is full in both: 0 here means that the later fill
  // covered the white one.
  EXPECT_EQ(image.At(9, 9)[1], 0);
  EXPECT_EQ(image.At(4, 4)[3], 0);
  Canvas half(4, 1);
  half.Fill(Rect(0, 0, 1.5, 1), {1, 1, 1, 1});
  // The rectangle ends at x = 1.5, so pixel 1 is half covered, and 127.5 rounds up to 128.
  EXPECT_EQ(half.ToImage().At(1, 0)[3], 128);
}

TEST(Image, PngRoundTripKeepsEveryByte) {
  Image image(3, 2);
  // The product wraps at 256, so byte 7, an alpha, becomes 259 - 256 = 3. Colours under such faint
  // alphas would change if saving or loading multiplied by alpha.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37);
  const std::string path = (std::filesystem::temp_directory_path() / ("cm-png-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(SavePng(image, path));
  const std::optional<Image> back = LoadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->pixels, image.pixels);
  std::filesystem::remove(path);
  EXPECT_FALSE(SavePng(image, "/nonexistent-folder/x.png"));
}

TEST(Image, PngTakesTheSmallestLayoutThatKeepsEveryPixel) {
  using Paint = void (*)(int x, int y, std::uint8_t* p);
  struct Case {
    const char* name;
    int width, height;
    Paint paint;
    int colourType, bitDepth;  // as the file's header gives them
  };
  // Up to 256 distinct pixel values fit a palette (type 3), at 1, 2 or 8 bits here. The 64 x 64
  // cases have 4096 distinct values each, so they need grey with alpha (4), plain colour (2) or
  // colour with alpha (6). Painters set only some channels; the others keep what the new Image
  // holds.
  const Case cases[] = {
      {"anti-aliased black lines", 40, 9, [](int x, int y, std::uint8_t* p) { p[3] = static_cast<std::uint8_t>(x * 7 + y * 13); },
       3, 8},
      {"two colours on an odd width", 13, 3, [](int x, int y, std::uint8_t* p) { p[3] = (x + y) % 2 ? 255 : 0; }, 3, 1},
      {"four colours", 5, 4, [](int x, int, std::uint8_t* p) { p[0] = static_cast<std::uint8_t>(x % 4 * 80), p[3] = 255; },
       3, 2},
      {"a few colours, some hidden under no alpha", 9, 9,
       [](int x, int y, std::uint8_t* p) {
         // Nine hidden colours and nine visible ones make 18 palette entries, more than 4 bits can
         // index. Merging the hidden ones into one would leave 10 and a smaller depth, but would
         // lose their colour bytes.
         p[0] = static_cast<std::uint8_t>(x * 30), p[1] = 9, p[3] = y < 4 ? 0 : static_cast<std::uint8_t>(200 + x);
       },
       3, 8},
      {"grey of every coverage", 64, 64,
       [](int x, int y, std::uint8_t* p) {
         p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 4), p[3] = static_cast<std::uint8_t>(y * 4);
       },
       4, 8},
      {"opaque colours", 64, 64,
       [](int x, int y, std::uint8_t* p) {
         p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 4), p[2] = 7, p[3] = 255;
       },
       2, 8},
      {"colours and alpha", 64, 64,
       [](int x, int y, std::uint8_t* p) {
         p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 4), p[3] = static_cast<std::uint8_t>(x ^ y);
       },
       6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) c.paint(x, y, image.At(x, y));
    const std::vector<std::uint8_t> bytes = PngBytes(image);
    // The 8-byte signature and the 25-byte header chunk make 33 bytes. Width and height take bytes
    // 16 to 23, so the bit depth is at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[25], c.colourType);
    EXPECT_EQ(bytes[24], c.bitDepth);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("cm-png-layout-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(SavePng(image, path));
    EXPECT_EQ(testing::ReadBytes(path), bytes);
    const std::optional<Image> back = LoadPng(path);
    // Removed before the fatal checks, which would return from the test and leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, c.width);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(std::memcmp(back->At(x, y), image.At(x, y), 4), 0) << "first wrong pixel (" << x << ", " << y << ")";
  }
}

TEST(Image, ResizeKeepsAFlatColourFlat) {
  Image image(10, 10);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = 200;
    image.pixels[i + 1] = 100;
    image.pixels[i + 2] = 50;
    image.pixels[i + 3] = 255;
  }
  // Neither size divides evenly with 10, so source pixels get fractional weights when shrinking
  // and when enlarging. Weights that do not add up to one would shift the 200 or the 255.
  for (int size : {3, 27}) {
    const Image r = Resize(image, size, size);
    for (std::size_t i = 0; i < r.pixels.size(); i += 4) {
      EXPECT_EQ(r.pixels[i], 200);
      EXPECT_EQ(r.pixels[i + 3], 255);
    }
  }
}

TEST(Wav, HeaderDescribesMonoSixteenBitPcm) {
  const std::vector<std::uint8_t> bytes = WavBytes({0, 1, -1});
  ASSERT_EQ(bytes.size(), 44u + 6);
  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 44);
  // Numbers are little-endian. The RIFF size is 50 - 8 = 42, the rate 0x5622 = 22050, and the
  // bytes per second 0xAC44 = 44100, two for each sample.
  const std::vector<std::uint8_t> expected = {'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                              16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                                              2, 0, 16, 0, 'd', 'a', 't', 'a', 6, 0, 0, 0};
  EXPECT_EQ(header, expected);
  // Samples start at byte 44, two bytes each, low byte first: the 1 is at 46, and the -1 is 0xFF
  // twice from 48.
  EXPECT_EQ(bytes[46], 1);
  EXPECT_EQ(bytes[48], 0xFF);
  EXPECT_EQ(bytes[49], 0xFF);
}

TEST(Ogg, TheMusicDecodesToItsSamplesCloseEnoughNotToHear) {
  const std::vector<std::int16_t> tune = MakeMenuMusic();
  const std::vector<std::uint8_t> bytes = OggBytes(tune);
  // Samples take two bytes, so the limit is a fifth of the raw PCM size.
  EXPECT_LT(bytes.size(), tune.size() * 2 / 5) << "hardly smaller than the WAV";
  EXPECT_EQ(OggBytes(tune), bytes) << "the same samples gave other bytes";
  const testing::Sound sound = testing::DecodeOgg(bytes);
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.rate, kSampleRate);
  // Exactly as long, so the tune loops on the same sample.
  ASSERT_EQ(sound.samples.size(), tune.size());
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    signal += static_cast<double>(tune[i]) * tune[i];
    const double error = static_cast<double>(sound.samples[i]) - tune[i];
    noise += error * error;
  }
  // 25 dB means signal power about 316 times the noise power: a tune with an RMS of 3000 may have
  // an RMS error of about 169. The equal lengths checked above keep the loop's indexing in range.
  EXPECT_GT(10 * std::log10(signal / noise), 25.0) << "the coding noise is too loud against the tune";
}

}  // namespace
}  // namespace contentgen
