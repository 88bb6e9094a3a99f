// Stickers drawn over the canvas for the print copy of a saved picture, and the line drawing over it.
#include <gtest/gtest.h>

#include <functional>

#include "app/PaintingFilm.h"
#include "app/PrintCopy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "support/SceneFixture.h"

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

// The print copy and the film take the line drawing only while the screen shows it; on blank paper the canvas's
// first child may be no overlay at all, or one with no texture.
TEST(LineOverlay, IsTakenOnlyWhileShownAndBlankPaperHasNone) {
  const auto black = testing_support::SolidTexture(4, 4, {0, 0, 0, 255});
  const auto overlay = [](engine::GameObject& canvas) {
    return canvas.scene()->CreateObject("LineOverlay", canvas.transform())->AddComponent<engine::RawImage>();
  };
  struct Case {
    const char* name;
    std::function<void(engine::GameObject& canvas)> addChildren;
    bool taken;
  };
  const Case cases[] = {
      {"no child", [](engine::GameObject&) {}, false},
      {"a first child with no raw image",
       [](engine::GameObject& canvas) { canvas.scene()->CreateObject("StickersHolder", canvas.transform()); }, false},
      {"an overlay with no texture", [&](engine::GameObject& canvas) { overlay(canvas); }, false},
      {"a hidden overlay",
       [&](engine::GameObject& canvas) {
         engine::RawImage* lines = overlay(canvas);
         lines->texture = black;
         lines->gameObject()->SetActive(false);
       },
       false},
      {"an overlay whose raw image is off",
       [&](engine::GameObject& canvas) {
         engine::RawImage* lines = overlay(canvas);
         lines->texture = black;
         lines->SetEnabled(false);
       },
       false},
      {"a shown overlay", [&](engine::GameObject& canvas) { overlay(canvas)->texture = black; }, true},
  };
  for (const Case& c : cases) {
    testing_support::CanvasScene s;
    Tinctor::Tinctor& paint = s.AddPaint();
    paint.texWidth = paint.texHeight = 4;
    paint.pixels.assign(4 * 4 * 4, 255);
    c.addChildren(*s.object);
    const Image copy = app::ComposePrintCopy(*s.object, nullptr);
    ASSERT_EQ(copy.width, 4) << c.name;
    EXPECT_EQ(At(copy, 1, 1), (std::array<int, 4>{c.taken ? 0 : 255, c.taken ? 0 : 255, c.taken ? 0 : 255, 255}))
        << c.name;
    EXPECT_EQ(app::CaptureFilm(*s.object, nullptr, nullptr, nullptr).drawing.Empty(), !c.taken) << c.name;
  }
}

}  // namespace
