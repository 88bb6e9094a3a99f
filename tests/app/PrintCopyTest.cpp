// Stickers drawn over the canvas for the print copy of a saved picture.
#include <gtest/gtest.h>

#include "app/PrintCopy.h"

namespace {

using engine::Image;

Image Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Image image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

std::array<int, 4> At(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(DrawStickers, CoversExactlyItsCornersAndBlendsByAlpha) {
  Image canvas = Filled(8, 8, 255, 255, 255, 255);
  Image red = Filled(4, 4, 255, 0, 0, 255), halfBlue = Filled(4, 4, 0, 0, 255, 128);
  app::DrawStickers(canvas, {{&red, {{2, 2}, {2, 6}, {6, 6}, {6, 2}}}, {&halfBlue, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}}});
  EXPECT_EQ(At(canvas, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(canvas, 5, 5), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(canvas, 6, 6), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(At(canvas, 1, 5), (std::array<int, 4>{255, 255, 255, 255}));
  auto blended = At(canvas, 1, 1);
  EXPECT_NEAR(blended[0], 127, 1);
  EXPECT_NEAR(blended[2], 255, 1);
  EXPECT_EQ(blended[3], 255);
}

TEST(DrawStickers, FollowsARotatedStickerAndSkipsOnesOffTheCanvas) {
  Image canvas = Filled(9, 9, 0, 0, 0, 255);
  // Left half green, right half transparent.
  Image half = Filled(2, 1, 0, 255, 0, 255);
  half.rgba[7] = 0;
  // Turned a quarter to the left about the centre: the sticker's left half now lies at the bottom.
  app::DrawStickers(canvas, {{&half, {{7.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 7.5f}, {7.5f, 7.5f}}},
                             {&half, {{40, 40}, {40, 50}, {50, 50}, {50, 40}}}});
  EXPECT_EQ(At(canvas, 4, 2)[1], 255);
  EXPECT_EQ(At(canvas, 4, 6)[1], 0);
}

}  // namespace
