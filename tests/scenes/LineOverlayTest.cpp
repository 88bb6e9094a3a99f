// The line drawing over the paint: drawn smooth at the size it has on screen, at any window shape and zoom,
// while the fills keep stopping exactly at the drawing's own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameplayFixture.h"

namespace {

using engine::Color32;
using gameplay_test::GameplayRun;
using gameplay_test::kPaper;

constexpr int kSide = 1024;

// Black ink three pixels wide along the diagonal x = y, transparent elsewhere.
std::shared_ptr<engine::Texture2D> DiagonalDrawing() {
  auto t = std::make_shared<engine::Texture2D>(kSide, kSide);
  std::vector<Color32> pixels(static_cast<std::size_t>(kSide) * kSide, Color32{0, 0, 0, 0});
  for (int y = 0; y < kSide; ++y)
    for (int x = std::max(0, y - 1); x <= std::min(kSide - 1, y + 1); ++x)
      pixels[static_cast<std::size_t>(y) * kSide + x] = {0, 0, 0, 255};
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Walks across the line on the screen at canvas pixels along the diagonal near the middle (visible, clear of
// the controls, at every shape and zoom tested) and counts the crossings that show ink and those whose edge
// pixels lie between ink and paper.
struct Crossings {
  int total = 0, inked = 0, smooth = 0;
};
Crossings Cross(GameplayRun& run) {
  run.eng->Frame();
  auto screen = run.eng->platform().ReadScreenPixels(*run.eng, {0, 0, 1e6f, 1e6f});
  Crossings c;
  if (!screen) return c;
  for (int t = 452; t <= 572; t += 8) {
    const engine::Vector2 p = run.ScreenOf(static_cast<float>(t), static_cast<float>(t));
    const int sx = static_cast<int>(std::lround(p.x)), sy = static_cast<int>(std::lround(p.y));
    bool ink = false, between = false;
    for (int x = sx - 8; x <= sx + 8; ++x) {
      const std::uint8_t* q = &screen->rgba[4 * (static_cast<std::size_t>(sy) * screen->width + x)];
      const Color32 pixel{q[0], q[1], q[2], 255};
      ink = ink || pixel.r < kPaper.r / 2;
      between = between || (!Same(pixel, kPaper) && !Same(pixel, {0, 0, 0, 255}));
    }
    ++c.total;
    c.inked += ink;
    c.smooth += between;
  }
  return c;
}

}  // namespace

TEST(LineOverlay, LinesAreSmoothAtEveryWindowShapeAndZoom) {
  struct Shape {
    int width, height;
  };
  for (Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{2400, 1080}}) {
    GameplayRun run("line-overlay", "Mandala", shape.width, shape.height);
    ASSERT_TRUE(run.Ready());
    run.paint->SetMandalaMask(DiagonalDrawing(), engine::FilterMode::Point);
    // Zoomed out, a little in (still smaller than the drawing at most shapes) and far in (larger than it).
    for (float zoom : {1.0f, 1.4f, 2.5f}) {
      run.panel->transform()->localScale = {zoom, zoom, 1};
      const Crossings c = Cross(run);
      SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + ", zoom " +
                   std::to_string(zoom));
      EXPECT_EQ(c.inked, c.total) << "the line is lost on screen";
      EXPECT_EQ(c.smooth, c.total) << "the line's edges step between ink and paper";
    }
  }
}

TEST(LineOverlay, FillsStopAtTheDrawingItself) {
  GameplayRun run("line-overlay-fill", "Mandala");
  ASSERT_TRUE(run.Ready());
  run.paint->SetMandalaMask(DiagonalDrawing(), engine::FilterMode::Point);
  run.Frames(2);
  ASSERT_EQ(run.paint->drawMode, Tinctor::DrawMode::FloodFill);
  run.Run("tap " + run.At(800, 200) + "\nframes 3\n", "fill");
  const Color32 fill = run.paint->paintColor;
  ASSERT_FALSE(Same(fill, kPaper));
  // Every pixel on the tapped side of the ink is filled, every one on the other side is paper, right up to it.
  int wrong = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (std::abs(x - y) <= 1) continue;
      const Color32 expected = x > y ? fill : kPaper;
      if (!Same(run.Pixel(x, y), expected) && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << " is " << gameplay_test::Describe(run.Pixel(x, y));
    }
  EXPECT_EQ(wrong, 0);
}
