/*
 * Checks PaintUtils by describing each expected image as a function of pixel position, so a wrong
 * offset, size or channel order shows as a named pixel. MakeTexture fills a source from such a
 * function, the call under test produces a second texture, and HasPixels compares that one with
 * another function. Where a call should report something, a LogCapture opened just before it
 * counts the lines. Copies of unreadable textures go through a Platform, which the tests swap
 * between SDL, the plain base class and a fake that can fail. The drawing mask is one texture
 * shared by all callers, so the mask tests generate it again before looking at it.
 */
#include "paint/PaintUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

namespace {

using engine::Color32;
using engine::LogLevel;
using engine::Texture2D;
using engine::TextureFormat;
using Tinctor::PaintUtils;

// Calls pixel with x running fastest, starting at row 0, which gives the y * width + x order that
// HasPixels uses to index what it reads back.
std::shared_ptr<Texture2D> MakeTexture(int width, int height, const std::function<Color32(int, int)>& pixel,
                                       TextureFormat format = TextureFormat::RGBA32) {
  auto tex = std::make_shared<Texture2D>(width, height, format);
  std::vector<Color32> colors;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colors.push_back(pixel(x, y));
  tex->SetPixels32(colors);
  return tex;
}

// Every pixel of a 256 x 256 texture different, alpha included.
Color32 Distinct(int x, int y) {
  // Red and green hold x and y unchanged, which makes pixels unique up to 256 in each direction.
  // Alpha runs from 128 to 255, so no source pixel can be mistaken for a transparent one.
  return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y),
          static_cast<std::uint8_t>(255 - ((x + y) & 0x7f))};
}

// Goes through std::to_string because streaming a std::uint8_t directly would print it as a
// character, not as a number.
std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Names the first pixel of actual that differs from expected(x, y).
testing::AssertionResult HasPixels(const Texture2D& actual, int width, int height,
                                   const std::function<Color32(int, int)>& expected) {
  // The size is compared first, both to give a clear message and because the loop below indexes
  // the pixels with the expected width and height.
  if (actual.width() != width || actual.height() != height)
    return testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                       << width << " x " << height;
  const auto pixels = actual.GetPixels32();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[static_cast<size_t>(y) * width + x] != expected(x, y))
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                           << Describe(pixels[static_cast<size_t>(y) * width + x]) << ", expected "
                                           << Describe(expected(x, y));
  return testing::AssertionSuccess();
}

TEST(PaintUtilsTest, SpriteConversionsCopyTheirOwnRectangle) {
  // The sprite's rectangle and its packed rectangle differ, so each conversion shows which one it used;
  // fractional positions and sizes are truncated.
  engine::Sprite sprite;
  sprite.texture = MakeTexture(256, 256, Distinct);
  // Position and size are truncated separately: 128.9 becomes 128 and 64.7 becomes 64. Truncating
  // the right edge instead, 128.9 + 64.7 = 193.6, would give 193 - 128 = 65 columns and fail the
  // size check.
  sprite.rect = {128.9f, 0.5f, 64.7f, 64.2f};
  sprite.textureRect = {16, 100, 32, 8};

  // This conversion has to read rect, so column 0 of the result is source column 128. The one
  // further down has to read textureRect, whose block starts at (16, 100).
  const auto bmp = PaintUtils::ConvertSpriteToTexture2DForBmp(sprite);
  EXPECT_TRUE(HasPixels(*bmp, 64, 64, [](int x, int y) { return Distinct(128 + x, y); }));
  EXPECT_EQ(TextureFormat::ARGB32, bmp->format());
  EXPECT_FALSE(bmp->mipmap());
  EXPECT_TRUE(bmp->isReadable);

  const auto packed = PaintUtils::ConvertSpriteToTexture2D(sprite);
  EXPECT_TRUE(HasPixels(*packed, 32, 8, [](int x, int y) { return Distinct(16 + x, 100 + y); }));
}

TEST(PaintUtilsTest, SpriteConversionOfAnUnreadableBlockGivesATransparentTexture) {
  struct Case {
    std::string name;
    bool withTexture;
    engine::Rect rect;
  };
  // The second block covers columns 250 to 257 of a texture whose last column is 255. It is
  // refused as a whole: the six columns that do exist come out transparent too.
  const std::vector<Case> cases = {
      {"no texture", false, {0, 0, 8, 4}},
      {"block outside the texture", true, {250, 0, 8, 4}},
  };
  for (const Case& c : cases) {
    engine::Sprite sprite;
    if (c.withTexture) sprite.texture = MakeTexture(256, 256, Distinct);
    sprite.rect = c.rect;
    // A new capture for each case keeps the expected count at one line per conversion. The result
    // still has the requested 8 x 4 size, so callers get a usable texture and not null.
    engine::LogCapture log;
    const auto tex = PaintUtils::ConvertSpriteToTexture2DForBmp(sprite);
    ASSERT_NE(nullptr, tex) << c.name;
    EXPECT_TRUE(HasPixels(*tex, 8, 4, [](int, int) { return Color32{}; })) << c.name;
    EXPECT_EQ(1, log.Count("TNC: ")) << c.name;
  }
}

// A renderer that draws one colour, or fails.
class FakeRendererPlatform : public engine::Platform {
public:
  // The call and its source are recorded before the failure check, so a failed attempt is counted
  // as well. On failure the target stays as it was handed in; on success its bytes are replaced by
  // width * height pixels in R, G, B, A order.
  bool Blit(const Texture2D& source, engine::RenderTexture& target) override {
    ++calls;
    lastSource = &source;
    if (fail) return false;
    target.pixels.clear();
    for (int i = 0; i < target.width() * target.height(); ++i)
      target.pixels.insert(target.pixels.end(), {drawn.r, drawn.g, drawn.b, drawn.a});
    return true;
  }
  // Four different values, so a copy that swapped two channels would not match.
  Color32 drawn{9, 8, 7, 6};
  bool fail = false;
  int calls = 0;
  const Texture2D* lastSource = nullptr;
};

TEST(PaintUtilsTest, ReadUnreadableTextureGivesAReadableCopy) {
  // ARGB32 stores alpha first: the copy must come out in RGBA order. The SDL renderer copies on its
  // software renderer; without one, the platform copies on the processor.
  auto source = MakeTexture(5, 3, Distinct, TextureFormat::ARGB32);
  // Cleared after MakeTexture has written the pixels, so the texture holds known content while
  // being marked unreadable for the call under test.
  source->isReadable = false;
  engine::EngineOptions options;
  options.headless = true;
  options.width = 64;
  options.height = 48;
  std::unique_ptr<engine::Platform> sdl = engine::SdlPlatform::Create(options);
  engine::Platform processorOnly;
  // Both platforms must give the same pixels and no "TNC: " line, so having no renderer counts as
  // a normal path here, unlike a renderer that fails. The SDL pointer may be null and is then
  // passed over.
  for (engine::Platform* platform : {sdl.get(), &processorOnly}) {
    if (!platform) continue;
    engine::LogCapture log;
    const auto copy = PaintUtils::ReadUnreadableTexture(*platform, *source);
    EXPECT_TRUE(copy->isReadable);
    EXPECT_EQ(TextureFormat::RGBA32, copy->format());
    EXPECT_TRUE(copy->mipmap());
    EXPECT_TRUE(HasPixels(*copy, 5, 3, Distinct)) << (platform == sdl.get() ? "SDL renderer" : "no renderer");
    EXPECT_TRUE(log.Has(LogLevel::Info, "READ DONE!"));
    EXPECT_EQ(0, log.Count("TNC: "));
  }
  // Comes last because GTEST_SKIP returns from the test: the processor-side checks have already
  // run by then, and the skip just records that the SDL half did not.
  if (!sdl) GTEST_SKIP() << "no SDL renderer here; only the processor-side copy was checked";
}

TEST(PaintUtilsTest, ReadUnreadableTextureUsesTheRenderersCopy) {
  auto source = MakeTexture(2, 2, Distinct);
  FakeRendererPlatform platform;
  const auto copy = PaintUtils::ReadUnreadableTexture(platform, *source);
  EXPECT_EQ(1, platform.calls);
  EXPECT_EQ(source.get(), platform.lastSource);
  // The drawn colour does not occur in the source, so finding it everywhere proves that the result
  // was read from the render target and not from the source's own bytes.
  EXPECT_TRUE(HasPixels(*copy, 2, 2, [&](int, int) { return platform.drawn; }));
}

TEST(PaintUtilsTest, ReadUnreadableTextureFallsBackWhenTheRendererFails) {
  auto source = MakeTexture(3, 2, Distinct);
  FakeRendererPlatform platform;
  platform.fail = true;
  engine::LogCapture log;
  const auto copy = PaintUtils::ReadUnreadableTexture(platform, *source);
  EXPECT_TRUE(HasPixels(*copy, 3, 2, Distinct));
  // The pixels are still right after the failure, so the log line is the one sign that the slower
  // path was taken.
  EXPECT_EQ(1, log.Count("copying its bytes instead"));
}

TEST(PaintUtilsTest, RotateByZeroSamplesOneColumnToTheRight) {
  auto source = MakeTexture(6, 4, Distinct, TextureFormat::ARGB32);
  engine::LogCapture log;
  const auto rotated = PaintUtils::RotateTexture(*source, 0);
  EXPECT_TRUE(log.Has(LogLevel::Info, "rotating"));
  EXPECT_EQ(TextureFormat::ARGB32, rotated->format());
  EXPECT_NE(source, rotated);
  // At angle 0 result column c takes source column c + 1. Column 5 would need source column 6,
  // which a texture six wide does not have, so it becomes transparent.
  EXPECT_TRUE(HasPixels(*rotated, 6, 4, [](int c, int r) { return c == 5 ? Color32{} : Distinct(c + 1, r); }));
  EXPECT_TRUE(HasPixels(*source, 6, 4, Distinct));
}

TEST(PaintUtilsTest, RotateFloorsTheAccumulatedSamplePoint) {
  // Each grid names the source pixel "xy" that a result pixel takes, top row first; ".." is transparent.
  // The sample point is summed column by column in single precision: at 90 degrees the cosine (-4.4e-8)
  // pulls the top row's points just below 1.0, so it reads source column 0 where exact arithmetic gives 1.
  struct Case {
    float angle;
    std::vector<std::string> grid;
  };
  const std::vector<Case> cases = {
      {90, {"01 02 03 ..", "21 22 23 ..", "31 32 33 ..", ".. .. .. .."}},
      {180, {"31 21 10 00", "32 22 12 02", "33 23 13 03", ".. .. .. .."}},
      {45, {"02 12 23 ..", "11 22 22 33", "20 21 32 ..", ".. 30 .. .."}},
  };
  // Red and green carry the source position itself, and alpha 255 keeps source pixel (0, 0)
  // distinct from a transparent result.
  auto source = MakeTexture(4, 4, [](int x, int y) { return Color32{static_cast<std::uint8_t>(x),
                                                                    static_cast<std::uint8_t>(y), 0, 255}; });
  for (const Case& c : cases) {
    const auto rotated = PaintUtils::RotateTexture(*source, c.angle);
    EXPECT_TRUE(HasPixels(*rotated, 4, 4, [&](int x, int y) {
      // Grids are written top row first while y counts from the bottom, hence 3 - y; a cell is two
      // characters plus a space, hence x * 3. For 90 degrees, result pixel (1, 3) reads "02",
      // which is source pixel (0, 2), the colour {0, 2, 0, 255}.
      const std::string cell = c.grid[3 - y].substr(static_cast<size_t>(x) * 3, 2);
      if (cell == "..") return Color32{};
      return Color32{static_cast<std::uint8_t>(cell[0] - '0'), static_cast<std::uint8_t>(cell[1] - '0'), 0, 255};
    })) << c.angle << " degrees";
  }
}

// A NaN angle makes the sample points NaN, and converting NaN to an integer is undefined in C++.
// Such points have to count as outside the source, giving a transparent texture of the usual size.
TEST(PaintUtilsTest, RotateByANonFiniteAngleGivesTransparentPixels) {
  auto source = MakeTexture(3, 3, Distinct);
  const auto rotated = PaintUtils::RotateTexture(*source, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(HasPixels(*rotated, 3, 3, [](int, int) { return Color32{}; }));
}

TEST(PaintUtilsTest, RotationComponents) {
  struct Case {
    float angle, x, y, expectedX, expectedY;
  };
  // Positive angles are in degrees and turn counterclockwise with y up: (1, 0) at 90 degrees goes
  // to (0, 1), and (0, 2) at -90 goes to (2, 0).
  const std::vector<Case> cases = {
      {0, 3, -2, 3, -2},
      {90, 1, 0, 0, 1},
      {180, 2, 1, -2, -1},
      {-90, 0, 2, 2, 0},
      {45, 1, 1, 0, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    // Compared with a tolerance because the single-precision cosine of 90 degrees is about -4.4e-8
    // and not 0.
    EXPECT_NEAR(c.expectedX, PaintUtils::rot_x(c.angle, c.x, c.y), 1e-6f) << c.angle;
    EXPECT_NEAR(c.expectedY, PaintUtils::rot_y(c.angle, c.x, c.y), 1e-6f) << c.angle;
  }
}

TEST(PaintUtilsTest, DrawingMaskMarksTransparentPartsAtHalfAlpha) {
  // Alpha as the texture stores it: 0.5 becomes byte 127 (0.498), 0.51 becomes 130, so the step lies
  // between bytes 127 and 128 (0.502).
  struct Case {
    float alpha;
    std::uint8_t maskAlpha;
  };
  // The mask inverts and hardens alpha: source bytes up to 127 give 255, and bytes from 128 give
  // 0. The third case is the lowest byte that counts as opaque.
  const std::vector<Case> cases = {{0, 255}, {0.5f, 255}, {128 / 255.0f, 0}, {0.51f, 0}, {1, 0}};
  Texture2D source(static_cast<int>(cases.size()), 1);
  for (size_t i = 0; i < cases.size(); ++i) source.SetPixel(static_cast<int>(i), 0, {0.2f, 0.4f, 0.6f, cases[i].alpha});

  const auto mask = PaintUtils::GenerateDrawingMaskBasedOnTexture(source);
  EXPECT_EQ(TextureFormat::ARGB32, mask->format());
  EXPECT_EQ(engine::FilterMode::Bilinear, mask->filterMode);
  // Colours are compared with the source read back as bytes, not with 0.2, 0.4 and 0.6, so the
  // rounding done by SetPixel plays no part.
  const auto sourcePixels = source.GetPixels32();
  const auto pixels = mask->GetPixels32();
  ASSERT_EQ(cases.size(), pixels.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].maskAlpha, pixels[i].a) << "alpha " << cases[i].alpha;
    EXPECT_EQ(sourcePixels[i].r, pixels[i].r);
    EXPECT_EQ(sourcePixels[i].g, pixels[i].g);
    EXPECT_EQ(sourcePixels[i].b, pixels[i].b);
  }
}

TEST(PaintUtilsTest, DrawingMaskIsOneSharedTexture) {
  auto first = MakeTexture(3, 2, [](int, int) { return Color32{10, 20, 30, 255}; });
  auto second = MakeTexture(2, 5, [](int, int) { return Color32{40, 50, 60, 0}; });
  const auto maskA = PaintUtils::GenerateDrawingMaskBasedOnTexture(*first);
  const auto maskB = PaintUtils::GenerateDrawingMaskBasedOnTexture(*second);
  // Both calls return the same object, so the second one resizes and overwrites what the first
  // caller still holds. A caller that needs to keep a mask has to copy it before the next call.
  EXPECT_EQ(maskA, maskB);
  EXPECT_TRUE(HasPixels(*maskA, 2, 5, [](int, int) { return Color32{40, 50, 60, 255}; }));
  // The shared mask as its own source: alpha 1 turns into 0.
  PaintUtils::GenerateDrawingMaskBasedOnTexture(*maskA);
  // Source and result are the same texture here, so the old alpha has to be read before it is
  // overwritten: 255 from the previous call is above the step and becomes 0.
  EXPECT_TRUE(HasPixels(*maskA, 2, 5, [](int, int) { return Color32{40, 50, 60, 0}; }));
}

}  // namespace
