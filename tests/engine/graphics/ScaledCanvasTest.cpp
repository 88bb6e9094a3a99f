// A canvas drawn scaled and painted a block at a time, under a see-through line drawing and a frame that are
// drawn scaled too: the renderer keeps their scaled images and rescales only the part of the canvas a change
// reaches. The frames must equal the plain path's (every quad as triangles, drawn whole) pixel for pixel, and a
// small change must redraw a small part of the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

using namespace engine;

namespace {

constexpr int kCanvas = 256;

struct CanvasRun {
  graphics_test::TestScene s{true};
  std::shared_ptr<Texture2D> canvas = std::make_shared<Texture2D>(kCanvas, kCanvas);
  std::shared_ptr<Material> material = std::make_shared<Material>("Canvas", Shader::Canvas());

  std::shared_ptr<Texture2D> frame = std::make_shared<Texture2D>(64, 64);

  // A canvas quad of `side` screen pixels centred at (x, y), under a line drawing of the same size (nearest,
  // see-through, shown area averaged when `areaAveraged`) and a soft frame (linear; its bytes kept only by the
  // renderer when `frameInRendererOnly`), with a small opaque button over its corner.
  CanvasRun(bool reference, float x, float y, float side, Color tint, FilterMode filter, bool areaAveraged,
            bool frameInRendererOnly) {
    s.sdl->renderer().SetReferenceDrawing(reference);
    GameObject* cam = s.scene().CreateObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {640, 360, -10};
    cam->AddComponent<Camera>();
    GameObject* quad = s.scene().CreateObject("Quad", nullptr, false);
    quad->transform()->localPosition = {x, y, 0};
    auto mesh = std::make_shared<Mesh>();
    const float h = side / 2;
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    quad->AddComponent<MeshFilter>()->mesh = mesh;
    canvas->filterMode = filter;
    std::vector<Color32> paper(kCanvas * kCanvas, Color32{250, 248, 240, 255});
    canvas->SetPixels32(paper);
    canvas->Apply();
    material->color = tint;
    material->SetTexture("_MainTex", canvas);
    quad->AddComponent<MeshRenderer>()->material = material;
    auto lines = std::make_shared<Texture2D>(kCanvas, kCanvas);
    lines->filterMode = FilterMode::Point;
    std::vector<Color32> ink(kCanvas * kCanvas, Color32{0, 0, 0, 0});
    for (int i = 0; i < kCanvas * kCanvas; ++i)
      if ((i % kCanvas) % 32 < 3 || (i / kCanvas) % 40 < 2) ink[static_cast<std::size_t>(i)] = {20, 20, 30, 230};
    lines->SetPixels32(ink);
    lines->Apply();
    // A second UI root, made after the quad, is drawn over it.
    GameObject* over = s.UiObject("Over", nullptr, {kReferenceWidth / 2, kReferenceHeight / 2},
                                  {kReferenceWidth, kReferenceHeight});
    auto* shown = s.UiObject("Lines", over, {x - 640, y - 360}, {side, side})->AddComponent<RawImage>();
    shown->texture = lines;
    shown->areaAveraged = areaAveraged;
    std::vector<Color32> border(64 * 64, Color32{0, 0, 0, 0});
    for (int i = 0; i < 64 * 64; ++i)
      if (i % 64 < 4 || i % 64 > 59 || i / 64 < 4 || i / 64 > 59) border[static_cast<std::size_t>(i)] = {255, 255, 255, 200};
    frame->SetPixels32(border);
    frame->Apply();
    if (frameInRendererOnly) frame->KeepOnlyTheRenderersCopy([border](Texture2D& t) { t.SetPixels32(border); });
    s.UiObject("Frame", over, {x - 640, y - 360}, {side + 16, side + 16})->AddComponent<RawImage>()->texture = frame;
    s.Box("Button", {x - 640 + h - 20, y - 360 + h - 20}, {60, 60}, {0.2f, 0.5f, 0.9f, 1}, over);
  }

  std::vector<std::uint8_t> Frame() {
    s.engine->Frame();
    auto image = s.sdl->renderer().ReadPixels({0, 0, 1280, 720});
    return image ? image->rgba : std::vector<std::uint8_t>{};
  }
};

// Paints a block of noise (alpha 255, or any when `seeThrough`) into the canvas, origin bottom-left.
void Paint(Texture2D& t, Texture2D::Block b, unsigned seed, bool seeThrough) {
  std::mt19937 rng(seed);
  std::span<std::uint8_t> raw = t.MutableRawTextureData();
  for (int y = b.y; y < b.y + b.height; ++y)
    for (int x = b.x; x < b.x + b.width; ++x)
      for (int c = 0; c < 4; ++c)
        raw[4 * (static_cast<std::size_t>(y) * kCanvas + x) + c] =
            c == 3 && !seeThrough ? 255 : static_cast<std::uint8_t>(rng());
}

struct Layout {
  const char* name;
  float x, y, side;
  Color tint;
  FilterMode filter = FilterMode::Bilinear;
  bool areaAveragedLines = false;
  bool frameInRendererOnly = false;
};

}  // namespace

TEST(ScaledCanvas, PaintedBlocksLookAsTheWholeStretchAndRedrawLittle) {
  const Layout layouts[] = {
      {"reduced", 640, 360, 200, Color::White()},
      {"enlarged, odd size", 600.5f, 355.25f, 611.3f, Color::White()},
      {"over the left edge", 100, 360, 400, Color::White()},
      {"tinted and half transparent", 640, 360, 333, {0.9f, 0.6f, 0.3f, 0.5f}},
      {"nearest, enlarged", 600.5f, 355.25f, 611.3f, Color::White(), FilterMode::Point},
      {"nearest, reduced", 640, 360, 200, Color::White(), FilterMode::Point},
      {"nearest, tinted", 640, 360, 333, {0.9f, 0.6f, 0.3f, 0.5f}, FilterMode::Point},
      {"lines area averaged, reduced", 640.5f, 359.75f, 200.6f, Color::White(), FilterMode::Point, true},
      {"lines area averaged, enlarged", 600.5f, 355.25f, 611.3f, Color::White(), FilterMode::Point, true},
      {"lines area averaged, over the left edge", 100, 360, 400, Color::White(), FilterMode::Point, true},
      {"frame kept only by the renderer", 600.5f, 355.25f, 611.3f, Color::White(), FilterMode::Bilinear, false, true},
  };
  // The first block of each round turns the canvas opaque or see-through, which changes how it is blended:
  // that frame is drawn whole.
  const Texture2D::Block blocks[] = {{120, 0, 30, kCanvas}, {10, 10, 8, 8}, {0, 0, 1, 1},
                                     {kCanvas - 3, kCanvas - 40, 3, 40}, {200, 200, 56, 56}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    CanvasRun fast(false, l.x, l.y, l.side, l.tint, l.filter, l.areaAveragedLines, l.frameInRendererOnly),
        reference(true, l.x, l.y, l.side, l.tint, l.filter, l.areaAveragedLines, l.frameInRendererOnly);
    ASSERT_EQ(testing_support::FirstDifference(fast.Frame(), reference.Frame(), 1280), "");
    // The first change finds the stretches over the canvas redrawn whole and keeps them scaled from the next frame
    // on; that next frame draws them whole once more.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
      for (CanvasRun* run : {&fast, &reference}) {
        Paint(*run->canvas, {100, 100, 4, 4}, 50 + warmUp, false);
        run->canvas->ApplyRegion({100, 100, 4, 4});
      }
      ASSERT_EQ(testing_support::FirstDifference(fast.Frame(), reference.Frame(), 1280), "") << "warming up";
    }
    // From here on the frame is rescaled from the renderer's copy.
    EXPECT_EQ(fast.frame->HasPixels(), !l.frameInRendererOnly);
    unsigned seed = 1;
    for (bool seeThrough : {false, true}) {
      for (const Texture2D::Block& b : blocks) {
        for (CanvasRun* run : {&fast, &reference}) {
          Paint(*run->canvas, b, seed, seeThrough);
          run->canvas->ApplyRegion(b);
        }
        ++seed;
        const long drawnBefore = fast.s.sdl->renderer().drawnFrames();
        ASSERT_EQ(testing_support::FirstDifference(fast.Frame(), reference.Frame(), 1280), "")
            << "block " << b.x << ", " << b.y << " (" << b.width << " x " << b.height << ")"
            << (seeThrough ? " see-through" : "");
        // A block off the screen draws nothing at all; one on it, a small part of the canvas.
        const bool drawn = fast.s.sdl->renderer().drawnFrames() > drawnBefore;
        if (drawn && b.width * b.height <= 64) {
          const Rect region = fast.s.sdl->renderer().lastDrawnRegion();
          EXPECT_LT(region.width * region.height, l.side * l.side / 16)
              << "block " << b.x << ", " << b.y << (seeThrough ? " see-through" : "") << " redrew most of the canvas";
        }
      }
    }
    // A whole refresh, then one more block on top of it.
    for (CanvasRun* run : {&fast, &reference}) {
      Paint(*run->canvas, {0, 0, kCanvas, kCanvas}, 99, false);
      run->canvas->Apply();
    }
    ASSERT_EQ(testing_support::FirstDifference(fast.Frame(), reference.Frame(), 1280), "") << "after a whole Apply";
    for (CanvasRun* run : {&fast, &reference}) {
      Paint(*run->canvas, {50, 60, 7, 9}, 100, false);
      run->canvas->ApplyRegion({50, 60, 7, 9});
    }
    ASSERT_EQ(testing_support::FirstDifference(fast.Frame(), reference.Frame(), 1280), "") << "a block after it";
  }
}
