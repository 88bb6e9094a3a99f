/*
 * Checks the byte-level rules of textures: how colours are stored, which writes reach the
 * renderer, and who shares the bytes. Pixels go in through the setters and are compared with the
 * raw bytes, rows counted from the bottom; a write raises the version only once Apply publishes
 * it, while Resize raises it by itself. The render texture tests take the longer path, from Apply
 * through the platform's Blit to ReadPixels, and so need a TestScene. Refused or clipped calls are
 * recognised by their result together with the message a LogCapture collects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "GraphicsFixture.h"

using namespace engine;
using graphics_test::TestScene;

// The product is cut, not rounded: 0.999 * 255 = 254.7 gives 254, and 0.00392 * 255 = 0.9996 gives
// 0. Values outside 0 to 1 are clamped first, so -0.3 gives 0 and 1.7 gives 255 instead of
// wrapping.
TEST(Texture, FloatChannelsBecomeBytesByTimes255AndTruncation) {
  struct Case {
    float in;
    std::uint8_t out;
  } cases[] = {{0.999f, 254}, {1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {1.0f / 255.0f, 1}, {0.00392f, 0},
               {-0.3f, 0},    {1.7f, 255}};
  for (const Case& c : cases) {
    Texture2D t(1, 1);
    t.SetPixel(0, 0, {c.in, c.in, c.in, c.in});
    auto raw = t.GetRawTextureData();
    EXPECT_EQ(raw[0], c.out) << "channel " << c.in;
    EXPECT_EQ(raw[3], c.out) << "alpha " << c.in;
  }
}

TEST(Texture, PixelBlocksRunRowByRowFromTheBottom) {
  // Pixel (x, y) holds red x and green y, so every position is recognisable.
  Texture2D t(4, 3);
  std::vector<Color32> grid;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) grid.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255});
  t.SetPixels32(grid);
  EXPECT_EQ(t.GetRawTextureData()[4 * (2 * 4 + 1) + 1], 2) << "pixel (1, 2) sits at byte 4 * (y * width + x)";

  std::vector<Color> block = t.GetPixels(1, 1, 2, 2);
  ASSERT_EQ(block.size(), 4u);
  const int expected[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    // Reading divides a byte by 255, and multiplying back may land just under the whole number,
    // which truncation would turn into one less. The 1e-4 adds about 0.03 of a step, enough to
    // absorb that error and too little to reach the next byte.
    EXPECT_EQ(FloatToByteTruncated(block[i].r + 1e-4f), expected[i][0]) << "block entry " << i;
    EXPECT_EQ(FloatToByteTruncated(block[i].g + 1e-4f), expected[i][1]) << "block entry " << i;
  }

  LogCapture log;
  // Columns 3 and 4 are asked of a texture 4 wide. One column too many refuses the whole block;
  // the valid part is not returned.
  EXPECT_TRUE(t.GetPixels(3, 0, 2, 1).empty());
  EXPECT_EQ(log.Count("outside the texture"), 1);
}

TEST(Texture, FormatsStoreTheirOwnByteOrderAndReadBackAsRgba) {
  Texture2D argb(1, 1, TextureFormat::ARGB32);
  argb.SetPixels32({{10, 20, 30, 40}});
  auto raw = argb.GetRawTextureData();
  // Raw data shows the format's own order, alpha first here, while the Color32 calls speak RGBA
  // whatever the format.
  EXPECT_EQ((std::vector<int>{raw[0], raw[1], raw[2], raw[3]}), (std::vector<int>{40, 10, 20, 30}));
  EXPECT_EQ(argb.GetPixels32()[0], (Color32{10, 20, 30, 40}));

  Texture2D rgb(2, 1, TextureFormat::RGB24);
  EXPECT_EQ(rgb.GetRawTextureData().size(), 6u);
  rgb.SetPixels32({{1, 2, 3, 4}, {5, 6, 7, 8}});
  EXPECT_EQ(rgb.GetPixels32()[1], (Color32{5, 6, 7, 255})) << "RGB24 has no alpha: it reads as opaque";
}

TEST(Texture, TheRendererCopyChangesOnlyOnApply) {
  Texture2D t(2, 2);
  auto v0 = t.version();
  t.SetPixels32(std::vector<Color32>(4, {1, 2, 3, 4}));
  std::vector<std::uint8_t> raw(16, 7);
  EXPECT_TRUE(t.LoadRawTextureData(raw));
  EXPECT_EQ(t.version(), v0) << "writes alone leave the renderer's copy alone";
  t.Apply();
  EXPECT_GT(t.version(), v0);

  LogCapture log;
  // One byte short of the 16 that 2 x 2 pixels need. The first byte must still be 7, so the size
  // is checked before anything is copied.
  std::vector<std::uint8_t> tooShort(15, 1);
  EXPECT_FALSE(t.LoadRawTextureData(tooShort));
  EXPECT_EQ(t.GetRawTextureData()[0], 7) << "a short buffer changes nothing";
  EXPECT_EQ(log.Count("not enough data"), 1);

  auto v1 = t.version();
  // Resizing drops the old pixels: 3 x 1 gives 12 zero bytes, transparent black. A negative size
  // is refused and leaves the width at 3.
  EXPECT_TRUE(t.Resize(3, 1));
  EXPECT_EQ(t.GetRawTextureData().size(), 12u);
  EXPECT_EQ(t.GetPixels32()[2], (Color32{0, 0, 0, 0}));
  EXPECT_GT(t.version(), v1);
  EXPECT_FALSE(t.Resize(-1, 4));
  EXPECT_EQ(t.width(), 3);
}

// A holder of the shared bytes keeps them whatever writes the texture afterwards; the texture sees its writes.
TEST(Texture, SharedPixelsStayAsTheyWereWhenTheTextureChanges) {
  // Each write has to change byte 4, the red of pixel (1, 0), from its 5, because the last check
  // of the loop looks there. Resize does so by clearing, even though the size stays 2 x 1.
  struct Case {
    const char* name;
    std::function<void(Texture2D&)> write;
  } cases[] = {
      {"SetPixel", [](Texture2D& t) { t.SetPixel(1, 0, Color::White()); }},
      {"SetPixels32", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(2, {255, 255, 255, 255})); }},
      {"SetPixels", [](Texture2D& t) { t.SetPixels(std::vector<Color>(2, Color::White())); }},
      {"LoadRawTextureData", [](Texture2D& t) { t.LoadRawTextureData(std::vector<std::uint8_t>(8, 255)); }},
      {"MutableRawTextureData", [](Texture2D& t) { t.MutableRawTextureData()[4] = 255; }},
      {"ReadPixels", [](Texture2D& t) { t.ReadPixels(Image{1, 1, {255, 255, 255, 255}}, {0, 0, 1, 1}, 1, 0); }},
      {"Resize", [](Texture2D& t) { t.Resize(2, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D t(2, 1);
    t.SetPixels32({{1, 2, 3, 4}, {5, 6, 7, 8}});
    // Holder and texture point at the same bytes until the first write, which must give the
    // texture its own storage. A new way of writing pixels belongs in the table above, or it could
    // change the held bytes unnoticed.
    const std::shared_ptr<const std::vector<std::uint8_t>> held = t.SharedPixels();
    EXPECT_EQ(held->data(), t.GetRawTextureData().data()) << "sharing copies nothing";
    c.write(t);
    EXPECT_EQ(*held, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(t.GetRawTextureData()[4], 5) << "the texture has its write";
  }
}

TEST(Texture, AnImageBecomesATextureWithoutACopy) {
  Image image{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Taken before the move, since the image gives its buffer away; an equal address afterwards
  // proves that the buffer was handed over.
  const std::uint8_t* bytes = image.rgba.data();
  Texture2D t(std::move(image));
  EXPECT_EQ(t.GetRawTextureData().data(), bytes);
  EXPECT_EQ(t.GetPixels32()[1], (Color32{5, 6, 7, 8}));

  LogCapture log;
  // 2 x 2 pixels need 16 bytes and only 4 are given, so the texture ends up empty, with width 0,
  // and no later read can run past the buffer.
  Texture2D torn(Image{2, 2, {1, 2, 3, 4}});
  EXPECT_EQ(torn.width(), 0);
  EXPECT_TRUE(torn.GetRawTextureData().empty());
  EXPECT_EQ(log.Count("do not match its size"), 1);
}

TEST(Texture, UnreadableTexturesRefuseTheirPixels) {
  Texture2D t(1, 1);
  t.name = "Locked";
  t.Apply(false, true);
  LogCapture log;
  EXPECT_TRUE(t.GetPixels32().empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Texture 'Locked' is not readable, the pixels cannot be accessed from code"));
}

TEST(Material, HasPropertyFollowsTheShadersDeclaredNames) {
  Material unlit("Quad", Shader::Unlit());
  Material canvas("Paint", Shader::Canvas());
  EXPECT_TRUE(unlit.HasProperty("_MainTex"));
  EXPECT_FALSE(unlit.HasProperty("_MaskTex"));
  EXPECT_TRUE(canvas.HasProperty("_MaskTex"));
  auto tex = std::make_shared<Texture2D>(1, 1);
  canvas.SetTexture("_MainTex", tex);
  EXPECT_EQ(canvas.mainTexture(), tex);
  // A declared property that was never set reads as null, so HasProperty being true does not
  // promise a texture.
  EXPECT_EQ(canvas.GetTexture("_MaskTex"), nullptr);
}

// A texture read back through a render texture gives its own pixels, with the renderer and without one.
TEST(RenderTexture, BlitThenReadPixelsGivesTheTextureBack) {
  for (bool withRenderer : {false, true}) {
    SCOPED_TRACE(withRenderer ? "SDL renderer" : "no renderer");
    TestScene s(withRenderer);
    Texture2D source(3, 2);
    // The alphas of 128, 0 and 6 matter: a blit that blended would lose or darken these colours,
    // so equality shows that the bytes are copied as they are.
    source.SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {9, 8, 7, 6}, {1, 2, 3, 255}, {200, 100, 50, 25}});
    source.Apply(false, true);  // unreadable from code: only the renderer sees the bytes
    RenderTexture target(3, 2);
    ASSERT_TRUE(s.engine->platform().Blit(source, target));
    Texture2D copy(3, 2);
    copy.ReadPixels(target, {0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(copy.GetRawTextureData().size(), source.GetRawTextureData().size());
    EXPECT_TRUE(std::equal(copy.GetRawTextureData().begin(), copy.GetRawTextureData().end(),
                           source.GetRawTextureData().begin()));
  }
}

TEST(RenderTexture, BlitScalesWithPointSamplingAndReadPixelsPlacesTheBlock) {
  TestScene s(true);
  Texture2D source(2, 2);
  source.filterMode = FilterMode::Point;
  source.SetPixels32({{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}});
  source.Apply();
  RenderTexture target(4, 4);
  ASSERT_TRUE(s.engine->platform().Blit(source, target));
  // Rows from the bottom: the bottom half comes from source row 0.
  const int expected[4][4] = {{10, 10, 20, 20}, {10, 10, 20, 20}, {30, 30, 40, 40}, {30, 30, 40, 40}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.pixels[(y * 4 + x) * 4], expected[y][x]) << x << ", " << y;

  Texture2D dest(3, 3);
  LogCapture log;
  // The block's four pixels would land on (2, 2) to (3, 3) of a 3 x 3 texture. Unlike GetPixels,
  // ReadPixels clips: the one that fits is written, with 40 from the target's top right quarter,
  // and the rest is reported once.
  dest.ReadPixels(target, {2, 2, 2, 2}, 2, 2);  // only (2, 2) of the destination exists
  EXPECT_EQ(dest.GetPixels32()[2 * 3 + 2].r, 40);
  EXPECT_EQ(log.Count("outside"), 1);
}
