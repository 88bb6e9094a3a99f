#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics/Jpeg.h"

namespace {

// A smooth picture with a bright top-left corner, so orientation and colours can be checked after the
// lossy round trip.
engine::Image Gradient(int width, int height) {
  engine::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, height - 1));
      p[2] = 128;
      p[3] = 255;
    }
  return image;
}

std::vector<std::uint8_t> Encoded(const engine::Image& image) {
  std::string error;
  auto bytes = engine::EncodeJpeg(image, 90, error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

TEST(Jpeg, ARoundTripKeepsTheSizeTheOrientationAndTheColours) {
  const engine::Image image = Gradient(64, 40);
  const std::vector<std::uint8_t> bytes = Encoded(image);
  ASSERT_TRUE(engine::LooksLikeJpeg(bytes));
  EXPECT_EQ(engine::PeekJpegSize(bytes), std::make_pair(64, 40));
  std::string error;
  const auto decoded = engine::DecodeJpeg(bytes, error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_EQ(decoded->width, 64);
  ASSERT_EQ(decoded->height, 40);
  int worst = 0;
  for (std::size_t i = 0; i < image.rgba.size(); ++i) worst = std::max(worst, std::abs(image.rgba[i] - decoded->rgba[i]));
  EXPECT_LE(worst, 12);
}

// A large photo is decoded by eighths, to the smallest size whose longer side still reaches the one asked.
TEST(Jpeg, LargePhotosAreDecodedScaledDownByEighths) {
  const std::vector<std::uint8_t> bytes = Encoded(Gradient(1600, 1200));
  struct Case {
    int atLeast, width, height;
  };
  for (const Case& c : {Case{0, 1600, 1200}, Case{1024, 1200, 900}, Case{200, 200, 150}, Case{150, 200, 150},
                        Case{4000, 1600, 1200}}) {
    SCOPED_TRACE(c.atLeast);
    std::string error;
    const auto decoded = engine::DecodeJpeg(bytes, error, {50'000'000, c.atLeast});
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, c.width);
    EXPECT_EQ(decoded->height, c.height);
  }
}

TEST(Jpeg, DamagedOrOversizedFilesAreRefusedWithAReason) {
  const std::vector<std::uint8_t> good = Encoded(Gradient(300, 200));
  // The frame header (SOF0, FF C0) holds the height and then the width, two bytes each.
  std::vector<std::uint8_t> huge = good;
  for (std::size_t i = 2; i + 9 < huge.size(); ++i)
    if (huge[i] == 0xff && huge[i + 1] == 0xc0) {
      huge[i + 5] = 6000 >> 8, huge[i + 6] = 6000 & 0xff, huge[i + 7] = 10000 >> 8, huge[i + 8] = 10000 & 0xff;
      break;
    }
  EXPECT_EQ(engine::PeekJpegSize(huge), std::make_pair(10000, 6000));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  const Case cases[] = {
      {"no JPEG", {'G', 'I', 'F', '8', '9', 'a'}, "not a JPEG"},
      {"only the start marker", {0xff, 0xd8, 0xff}, "JPEG: "},
      {"cut in half", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, "cut short"},
      {"cut before the pixels", {good.begin(), good.begin() + 200}, "JPEG: "},
      {"60 megapixels declared", huge, "more than 50000000 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::DecodeJpeg(c.bytes, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Rows of letters, top row first as Exif counts them, one pixel per letter (its red byte).
engine::Image Letters(const std::vector<std::string>& rows) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  engine::Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.rgba[(std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4] = static_cast<std::uint8_t>(rows[std::size_t(y)][std::size_t(x)]);
  return image;
}

TEST(Jpeg, EveryExifOrientationStandsThePhotoUp) {
  const engine::Image stored = Letters({"abc", "def"});
  const std::vector<std::vector<std::string>> shown = {
      {"abc", "def"}, {"cba", "fed"}, {"fed", "cba"}, {"def", "abc"},
      {"ad", "be", "cf"}, {"da", "eb", "fc"}, {"fc", "eb", "da"}, {"cf", "be", "ad"}};
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const engine::Image out = engine::Oriented(stored, orientation);
    const engine::Image expected = Letters(shown[std::size_t(orientation - 1)]);
    EXPECT_EQ(out.width, expected.width);
    EXPECT_EQ(out.rgba, expected.rgba);
  }
  EXPECT_EQ(engine::Oriented(stored, 0).rgba, stored.rgba);
  EXPECT_EQ(engine::Oriented(stored, 9).rgba, stored.rgba);
}

// A camera's photo held upright is stored on its side with orientation 6: it is decoded standing.
TEST(Jpeg, TheDecoderAppliesTheExifOrientation) {
  std::vector<std::uint8_t> bytes = Encoded(Gradient(64, 40));
  // Exif with one entry in its first directory: orientation (0x0112), a short, 6.
  const std::vector<std::uint8_t> exif = {
      0xff, 0xe1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2a, 0, 0, 0, 8, 0, 1,
      0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.begin() + 2, exif.begin(), exif.end());
  std::string error;
  const auto decoded = engine::DecodeJpeg(bytes, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 40);
  EXPECT_EQ(decoded->height, 64);
  // Turned a quarter clockwise: the stored top row (full green) is the right column, the stored left
  // column (no red) the top row.
  const auto at = [&](int x, int yFromTop) {
    return &decoded->rgba[(std::size_t(63 - yFromTop) * 40 + std::size_t(x)) * 4];
  };
  EXPECT_GT(at(39, 0)[1], 230);
  EXPECT_LT(at(0, 0)[1], 20);
  EXPECT_LT(at(39, 0)[0], 20);
  EXPECT_GT(at(39, 63)[0], 230);
}

}  // namespace
