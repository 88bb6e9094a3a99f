#include <gtest/gtest.h>

#include <fstream>

#include "engine/graphics/Png.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Png, RoundTripKeepsTheBottomRowFirst) {
  Image img{2, 2, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 128, 10, 11, 12, 0}};
  std::string error;
  auto bytes = EncodePng(img, error);
  ASSERT_TRUE(bytes) << error;
  auto back = DecodePng(*bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->rgba, img.rgba);
  testing_support::TempDir dir;
  std::string path = (dir.path() / "a.png").string();
  ASSERT_TRUE(SavePng(path, img, error)) << error;
  auto loaded = LoadPng(path, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->rgba, img.rgba);
}

TEST(Png, DamagedAndOversizedFilesGiveErrorsNotCrashes) {
  Image img{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
  std::string error;
  auto good = *EncodePng(img, error);

  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  EXPECT_FALSE(DecodePng(truncated, error));
  EXPECT_NE(error.find("PNG"), std::string::npos);

  std::vector<std::uint8_t> flipped = good;
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
  EXPECT_FALSE(DecodePng(flipped, error));

  EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>{1, 2, 3}, error));

  // A header that claims 100000 x 100000 is refused before any pixel is decoded.
  std::vector<std::uint8_t> huge = good;
  huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x86; huge[19] = 0xa0;
  huge[20] = 0x00; huge[21] = 0x01; huge[22] = 0x86; huge[23] = 0xa0;
  EXPECT_FALSE(DecodePng(huge, error));
  EXPECT_NE(error.find("8192"), std::string::npos);

  testing_support::TempDir dir;
  EXPECT_FALSE(LoadPng((dir.path() / "missing.png").string(), error));
}
