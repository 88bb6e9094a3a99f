/*
 * Draws small scenes and compares single pixels of the finished frame with positions and colours
 * worked out by hand. Canvas offsets count from the middle of the screen, so on a 1280 x 720 frame
 * the offset (x, y) is centred on pixel (640 + x, 360 + y), with y growing upwards. Other tests
 * compare the renderer's counters for uploads, drawn frames and cached texts before and after a
 * change. The sticker test at the end runs two renderers side by side, one of them set to
 * reference drawing, and demands equal pixels after each change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GraphicsFixture.h"
#include "engine/ui/Button.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Png.h"
#include "engine/ui/Text.h"

using namespace engine;
using graphics_test::PixelAt;
using graphics_test::PixelNear;
using graphics_test::TestScene;

namespace {

// What a pixel that nothing was drawn on shows in the scenes here that have no camera.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color kRedF{1, 0, 0, 1};

// Expects w x h pixels, bottom row first. Point filtering keeps a texel's exact colour when it is
// enlarged, which lets the tests compare with a tolerance of 0; Apply is what makes the new pixels
// visible to the renderer.
std::shared_ptr<Texture2D> MakeTexture(int w, int h, std::vector<Color32> pixels) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterMode = FilterMode::Point;
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

}  // namespace

// Without a camera the reference area fills the 1280 x 720 frame; the frame's row 0 is the bottom row.
TEST(Renderer, ImagesLandWhereTheViewPutsThemWithTheBottomRowFirst) {
  TestScene s(true);
  s.Box("Red", {-440, -260}, {200, 100}, kRedF);  // world x 100..300, y 50..150
  engine::Image frame = s.Frame();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  // These two points sit just inside opposite corners and the next two just outside the left and
  // top edges, so a shift of two pixels in any direction fails.
  EXPECT_TRUE(PixelNear(frame, 101, 51, kRed, 0));
  EXPECT_TRUE(PixelNear(frame, 298, 148, kRed, 0));
  EXPECT_TRUE(PixelNear(frame, 99, 100, kWhite, 0));
  EXPECT_TRUE(PixelNear(frame, 200, 151, kWhite, 0));
  EXPECT_TRUE(PixelNear(frame, 200, 620, kWhite, 0)) << "the same place from the top stays empty";
}

TEST(Renderer, TextureRowsAreStoredBottomFirstAndTintedByColour) {
  TestScene s(true);
  auto* raw = s.UiObject("Raw", s.canvas, {0, 0}, {200, 200})->AddComponent<RawImage>();
  // Stretched over x 540..740 and y 260..460, each texel covers 100 x 100 pixels; the samples
  // below sit at the four texel centres.
  raw->texture = MakeTexture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 590, 310, {255, 0, 0, 255}, 0)) << "texel (0, 0) at the bottom-left";
  EXPECT_TRUE(PixelNear(frame, 690, 310, {0, 255, 0, 255}, 0));
  EXPECT_TRUE(PixelNear(frame, 590, 410, {0, 0, 255, 255}, 0));
  EXPECT_TRUE(PixelNear(frame, 690, 410, {255, 255, 255, 255}, 0));

  raw->color = {1, 1, 1, 0.5f};  // half transparent over the white background
  frame = s.Frame();
  // Red stays 255 * 0.5 + 255 * 0.5 = 255, while green and blue become 0 * 0.5 + 255 * 0.5 =
  // 127.5.
  EXPECT_TRUE(PixelNear(frame, 590, 310, {255, 128, 128, 255}));
}

TEST(Renderer, RotationScaleAndCanvasGroupAlphaDownTheTree) {
  TestScene s(true);
  UIImage* bar = s.Box("Bar", {0, 0}, {200, 50}, {0, 0, 0, 1});
  bar->rectTransform()->localRotation = Quaternion::Euler(0, 0, 90);  // now x 615..665, y 260..460
  GameObject* outer = s.UiObject("Outer", s.canvas, {-400, 0}, {100, 100});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = s.UiObject("Inner", outer, {0, 0}, {100, 100});
  // Group alphas multiply down the tree to 0.25, so black over white leaves 255 * 0.75 = 191.25.
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  UIImage* faded = s.Box("Faded", {0, 0}, {50, 50}, {0, 0, 0, 1}, inner);
  faded->rectTransform()->localScale = {2, 2, 1};  // x 190..290, y 310..410

  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 640, 450, kBlack));
  EXPECT_TRUE(PixelNear(frame, 640, 270, kBlack));
  EXPECT_TRUE(PixelNear(frame, 700, 360, kWhite)) << "the unrotated bar would reach here";
  // This point is covered only because of the scale: unscaled, the box would span x 215..265 and y
  // 335..385.
  EXPECT_TRUE(PixelNear(frame, 200, 320, {191, 191, 191, 255})) << "alpha 0.5 x 0.5 over white";
  EXPECT_TRUE(PixelNear(frame, 180, 320, kWhite));
}

TEST(Renderer, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  TestScene s(true);
  UIImage* hidden = s.Box("Hidden", {-300, 0}, {100, 100}, kRedF);
  hidden->gameObject()->SetActive(false);
  UIImage* off = s.Box("Off", {300, 0}, {100, 100}, kRedF);
  off->SetEnabled(false);
  // Active itself and centred on its parent at (340, 360), so the check at that pixel also fails
  // if an inactive parent does not hide its children.
  s.Box("Child", {0, 0}, {50, 50}, kRedF, hidden->gameObject());
  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 340, 360, kWhite, 0));
  EXPECT_TRUE(PixelNear(frame, 940, 360, kWhite, 0));
}

TEST(Renderer, UploadsATextureOnlyWhenItsVersionChanged) {
  TestScene s(true);
  auto tex = MakeTexture(4, 4, std::vector<Color32>(16, {0, 0, 255, 255}));
  s.UiObject("Raw", s.canvas, {0, 0}, {100, 100})->AddComponent<RawImage>()->texture = tex;
  Renderer& renderer = s.sdl->renderer();
  // Uploads are measured as differences from here, so the checks do not depend on where the count
  // starts.
  long before = renderer.textureUploads();
  s.Frame();
  s.Frame();
  EXPECT_EQ(renderer.textureUploads() - before, 1);

  // Changes the texture's own pixels but not yet what is drawn. The frame after it must not
  // upload, or the total further down would be 3 instead of 2.
  tex->SetPixels32(std::vector<Color32>(16, {0, 255, 0, 255}));
  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 640, 360, {0, 0, 255, 255}, 0)) << "not applied yet: the old picture";
  tex->Apply();
  frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 640, 360, {0, 255, 0, 255}, 0));
  EXPECT_EQ(renderer.textureUploads() - before, 2);

  // A texture that is gone leaves the cache, and the one replacing it is uploaded.
  int cached = renderer.cachedTextures();
  // The image component still holds the texture after this; it is let go when the next statement
  // assigns the new one. One entry leaves the cache and one enters, so the count stays the same.
  tex.reset();
  s.canvas->transform()->Find("Raw")->gameObject()->GetComponent<RawImage>()->texture =
      MakeTexture(4, 4, std::vector<Color32>(16, {255, 0, 0, 255}));
  frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 640, 360, kRed, 0));
  EXPECT_EQ(renderer.cachedTextures(), cached);
}

// A block applied on its own refreshes only that block of the renderer's copy; older blocks it has already seen
// are not sent again, and a whole Apply sends everything. knownOpaque, when set, replaces reading the pixels.
TEST(Renderer, AppliedBlocksRefreshOnlyTheirPixels) {
  TestScene s(true);
  auto tex = MakeTexture(4, 4, std::vector<Color32>(16, {0, 0, 255, 255}));
  // Drawn at its own size: a canvas drawn scaled is rescaled from its pixels, see ScaledCanvasTest.
  s.UiObject("Raw", s.canvas, {0, 0}, {4, 4})->AddComponent<RawImage>()->texture = tex;
  s.Frame();
  // An empty rectangle means nothing changed since that version. No value at all, as after the
  // whole Apply further down, means the change cannot be given as a block and the full texture is
  // due.
  EXPECT_EQ(tex->ChangedSince(tex->version())->width, 0);

  // Pixel (3, 3) changes and is applied as a block; pixel (0, 0) changes too, but outside any block.
  auto raw = tex->MutableRawTextureData();
  const auto put = [&](int x, int y, Color32 c) {
    // Four bytes per pixel and four pixels per row: (3, 3) starts at byte 4 * (3 * 4 + 3) = 60,
    // the last of the 16 pixels.
    std::uint8_t* p = raw.data() + 4 * (y * 4 + x);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  };
  // Taken before the block is applied, so that ChangedSince reports just what came after it.
  const std::uint64_t before = tex->version();
  put(3, 3, kRed);
  tex->ApplyRegion({3, 3, 1, 1});
  // The bytes change in memory but no version records it yet, so the renderer has to go on showing
  // the old blue here until the whole Apply below.
  put(0, 0, kRed);
  const auto changed = tex->ChangedSince(before);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->x, 3);
  EXPECT_EQ(changed->width, 1);
  engine::Image frame = s.Frame();
  // The raw image spans screen pixels 638..641 x 358..361, bottom row first.
  EXPECT_TRUE(PixelNear(frame, 641, 361, kRed, 0));
  EXPECT_TRUE(PixelNear(frame, 638, 358, {0, 0, 255, 255}, 0)) << "outside the block: not sent";

  tex->Apply();
  EXPECT_FALSE(tex->ChangedSince(before).has_value());
  EXPECT_FALSE(tex->knownOpaque.has_value());
  frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 638, 358, kRed, 0));
}

// A texture that keeps only the renderer's copy lets go of its bytes once drawn and another renderer gets them
// made again; a change made afterwards starts from the picture as it was, and the texture keeps its bytes again.
TEST(Renderer, ATextureKeptOnlyByTheRendererIsMadeAgainWhenNeeded) {
  const std::vector<Color32> picture{kRed, {0, 255, 0, 255}, {0, 0, 255, 255}, kWhite};
  auto tex = MakeTexture(2, 2, picture);
  int remade = 0;
  // The function fills the texture again when its bytes are needed after being dropped, and
  // counting its runs shows when that happens. It captures picture and remade by reference, so
  // both have to outlive its last run.
  tex->KeepOnlyTheRenderersCopy([&](Texture2D& t) {
    ++remade;
    t.SetPixels32(picture);
  });
  const auto show = [&](TestScene& s) {
    s.UiObject("Raw", s.canvas, {0, 0}, {200, 200})->AddComponent<RawImage>()->texture = tex;
  };
  // The fourth texel is white like the empty background and would prove nothing, so three corners
  // are checked. The bottom-left one is a parameter because it is repainted later.
  const auto expectPicture = [](const engine::Image& frame, Color32 bottomLeft) {
    EXPECT_TRUE(PixelNear(frame, 590, 310, bottomLeft, 0));
    EXPECT_TRUE(PixelNear(frame, 690, 310, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(frame, 590, 410, {0, 0, 255, 255}, 0));
  };

  TestScene first(true);
  show(first);
  expectPicture(first.Frame(), kRed);
  EXPECT_FALSE(tex->HasPixels());
  EXPECT_FALSE(tex->isReadable);
  EXPECT_EQ(remade, 0) << "the first upload takes the bytes the texture was made with";

  // This scene has a renderer of its own that holds no copy yet, so the bytes have to be made
  // again for its upload and are then dropped once more.
  TestScene second(true);
  show(second);
  expectPicture(second.Frame(), kRed);
  EXPECT_EQ(remade, 1);
  EXPECT_FALSE(tex->HasPixels());

  // Changing one pixel needs the other three, so the picture is remade first. From here on the
  // function could only bring back the old red corner, which is why the texture has to keep its
  // bytes.
  tex->SetPixel(0, 0, Color::Black());
  tex->Apply();
  EXPECT_EQ(remade, 2);
  EXPECT_FALSE(tex->keepsOnlyTheRenderersCopy());
  expectPicture(first.Frame(), kBlack);
  expectPicture(second.Frame(), kBlack);
  EXPECT_TRUE(tex->HasPixels());
}

TEST(Renderer, MeshesShowTheirMaterialsMainTexture) {
  TestScene s(true);
  GameObject* quad = s.scene().CreateObject("Quad", nullptr, false);
  // With no camera the quad covers pixels 100..200 both ways; the lower texel fills y 100..150 and
  // the upper one y 150..200.
  quad->transform()->localPosition = {100, 100, 0};
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  quad->AddComponent<MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<Material>("M", Shader::Unlit());
  material->SetTexture("_MainTex", MakeTexture(1, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}));
  quad->AddComponent<MeshRenderer>()->material = material;
  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 150, 120, kRed, 0));
  EXPECT_TRUE(PixelNear(frame, 150, 180, {0, 0, 255, 255}, 0));
  EXPECT_TRUE(PixelNear(frame, 150, 210, kWhite, 0));

  // Uvs turned a quarter: the texture's bottom half shows on the left, its top half on the right.
  std::vector<Color32> halves(16 * 16, {255, 0, 0, 255});
  // The first 16 * 8 = 128 pixels are the bottom eight rows and stay red.
  std::fill(halves.begin() + 16 * 8, halves.end(), Color32{0, 0, 255, 255});
  material->SetTexture("_MainTex", MakeTexture(16, 16, halves));
  // Edits the mesh already on the object, so the next frame must pick up the new uvs. Now v grows
  // with x: x 120 reads v 0.2, in the red half, and x 180 reads v 0.8, in the blue one.
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 120, 150, kRed, 0));
  EXPECT_TRUE(PixelNear(frame, 180, 150, {0, 0, 255, 255}, 0));
}

TEST(Renderer, ASquareScreenShowsTheFourByThreeAreaBetweenBars) {
  TestScene s(true, 1000, 1000);
  GameObject* cam = s.scene().CreateObject("Main Camera", nullptr, false);
  cam->transform()->localPosition = {640, 360, -10};
  // The background colour fills the view alone; the bars stay black.
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  // World 160..180 x 0..20: the lower-left corner of the 960 x 720 area around the camera.
  s.Box("Corner", {-470, -350}, {20, 20}, kRedF);
  engine::Image frame = s.Frame();
  ASSERT_EQ(frame.width, 1000);
  EXPECT_TRUE(PixelNear(frame, 500, 100, kBlack, 0)) << "bar below the view";
  EXPECT_TRUE(PixelNear(frame, 500, 900, kBlack, 0)) << "bar above the view";
  EXPECT_TRUE(PixelNear(frame, 500, 500, {0, 0, 255, 255}, 0));
  // On screen the box spans about x 0..20.8 and y 125..145.8, so x 5 is inside it and x 25 just
  // past it.
  EXPECT_TRUE(PixelNear(frame, 5, 130, kRed, 0)) << "the view starts 125 pixels up, scaled by 1000 / 960";
  EXPECT_TRUE(PixelNear(frame, 25, 130, {0, 0, 255, 255}, 0));
}

TEST(Renderer, FilledImagesShowTheirShare) {
  TestScene s(true);
  // Centred on (440, 360): the filled quarter is x 440..540 and y 360..460, and the two white
  // samples lie in the quarters on either side of it.
  UIImage* radial = s.Box("Radial", {-200, 0}, {200, 200}, kRedF);
  radial->type = UIImage::Type::Filled;
  radial->fillMethod = UIImage::FillMethod::Radial360;
  radial->fillAmount = 0.25f;  // clockwise from the top: the upper-right quarter
  UIImage* bar = s.Box("Bar", {200, 0}, {200, 100}, kRedF);
  bar->type = UIImage::Type::Filled;
  // The fill method is left at its default, which fills from the left: red spans x 740..840 and
  // the rest up to 940 stays empty.
  bar->fillAmount = 0.5f;
  engine::Image frame = s.Frame();
  EXPECT_TRUE(PixelNear(frame, 490, 410, kRed));
  EXPECT_TRUE(PixelNear(frame, 390, 410, kWhite));
  EXPECT_TRUE(PixelNear(frame, 490, 310, kWhite));
  EXPECT_TRUE(PixelNear(frame, 790, 360, kRed));
  EXPECT_TRUE(PixelNear(frame, 890, 360, kWhite));
}

TEST(Renderer, TextStaysInsideItsRectangleAndFollowsItsAlignment) {
  TestScene s(true);
  auto* text = s.UiObject("Label", s.canvas, {0, 0}, {400, 100})->AddComponent<Text>();  // x 440..840, y 310..410
  text->text = "Hello";
  text->fontSize = 40;
  text->color = {0, 0, 0, 1};
  // Draws a frame and returns the leftmost and rightmost columns holding dark pixels, checking on
  // the way that none lies outside the rectangle. With no ink it returns (10000, -1), which the
  // ASSERT_GT below catches.
  auto inkColumns = [&s]() {
    engine::Image frame = s.Frame();
    int minX = 10000, maxX = -1, outside = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (PixelAt(frame, x, y).r < 128) {
          bool inside = x >= 440 && x < 840 && y >= 310 && y < 410;
          if (!inside) ++outside;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    EXPECT_EQ(outside, 0);
    return std::make_pair(minX, maxX);
  };
  text->alignment = TextAnchor::MiddleLeft;
  auto left = inkColumns();
  text->alignment = TextAnchor::MiddleRight;
  auto right = inkColumns();
  ASSERT_GT(left.second, left.first) << "some ink was drawn";
  EXPECT_LT(left.first, 450);
  EXPECT_GT(right.second, 830);
  // Alignment moves the text without changing its drawn width; one pixel of difference is allowed.
  EXPECT_NEAR(right.second - right.first, left.second - left.first, 1);
  EXPECT_LE(s.sdl->renderer().cachedTexts(), 2);
}

// Two screenshots around a tap on the button: the pixels that differ all lie in the label's rectangle.
TEST(Screenshot, PixelsDifferExactlyWhereTheLabelChanged) {
  TestScene s(true);
  GameObject* cam = s.scene().CreateObject("Main Camera", nullptr, false);
  cam->transform()->localPosition = {640, 360, -10};
  cam->AddComponent<Camera>();
  auto* label = s.UiObject("Label", s.canvas, {0, 200}, {400, 80})->AddComponent<Text>();
  label->text = "Taps: 0";
  label->fontSize = 48;
  label->color = {0.2f, 0.2f, 0.3f, 1};
  label->alignment = TextAnchor::MiddleCenter;
  UIImage* look = s.Box("Button", {0, -150}, {300, 90}, {0.3f, 0.6f, 0.9f, 1});
  look->gameObject()->AddComponent<Button>()->onClick.AddListener([label] { label->text = "Taps: 1"; });
  // Slanted edges blend with the background, and they too must come out the same in both
  // screenshots.
  s.Box("Picture", {-400, 0}, {200, 200}, {0.9f, 0.5f, 0.1f, 1})->rectTransform()->localRotation =
      Quaternion::Euler(0, 0, 30);

  std::string before = (s.dir.path() / "before.png").string(), after = (s.dir.path() / "after.png").string();
  // The three frames after the tap give the click time to run and the new text time to be drawn.
  // The button must look as before by then, since a leftover tint would count as a change outside
  // the label.
  s.Run("frames 2\nscreenshot " + before + "\ntapobj Canvas/Button\nframes 3\nscreenshot " + after + "\n");
  ASSERT_EQ(s.engine->application.exitCode, 0);
  EXPECT_EQ(label->text, "Taps: 1");
  std::string error;
  auto a = LoadPng(before, error);
  auto b = LoadPng(after, error);
  ASSERT_TRUE(a && b) << error;
  ASSERT_EQ(a->rgba.size(), b->rgba.size());

  auto corners = label->rectTransform()->GetWorldCorners();
  Camera* camera = cam->GetComponent<Camera>();
  // Corner 0 is the lower left and corner 2 the upper right, here (440, 520) and (840, 600) on
  // screen. Checking y against them relies on the loaded images having their bottom row first.
  Vector2 lo = camera->WorldToScreenPoint(corners[0]).xy(), hi = camera->WorldToScreenPoint(corners[2]).xy();
  int differing = 0;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x) {
      if (PixelAt(*a, x, y) == PixelAt(*b, x, y)) continue;
      ++differing;
      ASSERT_TRUE(x >= lo.x && x < hi.x && y >= lo.y && y < hi.y)
          << "pixel (" << x << ", " << y << ") changed outside the label";
    }
  // Keeps the test from passing when the two pictures are the same.
  EXPECT_GT(differing, 20);
}

// Frames are compared before drawing: one that looks like the last draws nothing, and a change draws again
// only the part of the offscreen surface it touched (the pixel-for-pixel comparison with a whole redraw is in
// the scene tests).
TEST(Renderer, UnchangedFramesDrawNothingAndAChangeRedrawsOnlyItsRegion) {
  TestScene s(true);
  GameObject* cam = s.scene().CreateObject("Main Camera", nullptr, false);
  cam->transform()->localPosition = {640, 360, -10};
  cam->AddComponent<Camera>();
  auto* label = s.UiObject("Label", s.canvas, {-300, 200}, {400, 80})->AddComponent<Text>();
  label->text = "Taps: 0";
  label->fontSize = 40;
  UIImage* box = s.Box("Box", {300, -200}, {100, 100}, kRedF);
  auto tex = MakeTexture(2, 2, std::vector<Color32>(4, {0, 0, 255, 255}));
  s.UiObject("Raw", s.canvas, {0, 0}, {64, 64})->AddComponent<RawImage>()->texture = tex;
  Renderer& renderer = s.sdl->renderer();
  // The first frames have something to draw, so the count is taken after them.
  s.Frames(2);
  const long drawn = renderer.drawnFrames();
  s.Frames(5);
  EXPECT_EQ(renderer.drawnFrames(), drawn) << "nothing changed";

  struct Case {
    const char* what;
    std::function<void()> change;
    Rect within;  // screen pixels (origin bottom-left) the redraw must stay inside
  };
  // The cases run in order and build on each other. Moving the box by 50 touches both its old
  // place, x 890..990, and its new one, x 940..1040, hence a width of 150; the colour case then
  // expects the box where the move left it.
  const Case cases[] = {
      {"label text", [&] { label->text = "Taps: 1"; }, {140, 520, 400, 80}},
      {"texture applied", [&] { tex->SetPixel(0, 0, Color{0, 1, 0, 1}); tex->Apply(); }, {608, 328, 64, 64}},
      {"box moved", [&] { box->rectTransform()->localPosition.x += 50; }, {890, 110, 150, 100}},
      {"box colour", [&] { box->color = {0, 1, 0, 1}; }, {940, 110, 100, 100}},
  };
  for (const Case& c : cases) {
    long before = renderer.drawnFrames();
    c.change();
    s.Frames(1);
    EXPECT_EQ(renderer.drawnFrames(), before + 1) << c.what;
    Rect r = renderer.lastDrawnRegion();
    // One pixel of slack on each side allows for a region rounded outwards.
    EXPECT_GE(r.x, c.within.x - 1) << c.what;
    EXPECT_GE(r.y, c.within.y - 1) << c.what;
    EXPECT_LE(r.x + r.width, c.within.x + c.within.width + 1) << c.what;
    EXPECT_LE(r.y + r.height, c.within.y + c.within.height + 1) << c.what;
    s.Frames(2);
    EXPECT_EQ(renderer.drawnFrames(), before + 1) << c.what << ": drawn once";
  }
  engine::Image frame = s.Frame();
  // The box covers x 1030 only after the move and x 900 only before it.
  EXPECT_TRUE(PixelNear(frame, 1030, 160, {0, 255, 0, 255}, 0)) << "the box, moved and green";
  EXPECT_TRUE(PixelNear(frame, 900, 160, {255, 255, 255, 255}, 0)) << "where the box was";
}

TEST(Renderer, TextTexturesAreSharedByColoursAndFreedWhenUnused) {
  TestScene s(true);
  auto* label = s.UiObject("Label", s.canvas, {0, 0}, {600, 80})->AddComponent<Text>();
  label->text = "Hello";
  label->fontSize = 40;
  Renderer& renderer = s.sdl->renderer();
  s.Frames(1);
  EXPECT_EQ(renderer.cachedTexts(), 1);
  label->color = {0.9f, 0.2f, 0.2f, 1};
  s.Frames(1);
  EXPECT_EQ(renderer.cachedTexts(), 1) << "a new colour tints the same glyphs";
  // A counter that changes every frame keeps only the recent strings.
  for (int i = 0; i < 400; ++i) {
    // One new string per frame, so the entries left at the end tell for about how many frames an
    // unused string is kept: 400 are drawn and 100 to 130 may remain.
    label->text = std::to_string(i);
    s.Frames(1);
  }
  EXPECT_LE(renderer.cachedTexts(), 130);
  EXPECT_GE(renderer.cachedTexts(), 100);
}

namespace {

// A canvas painted by blocks under a holder of many stickers, each a sprite with a frame child (hidden), some
// sharing a texture: the layout the renderer draws from per-child records.
struct StickerPile {
  TestScene scene;
  // Held here so that a change can edit or swap them after the objects showing them are built.
  std::shared_ptr<Texture2D> canvas, dots, ring, tile;
  std::shared_ptr<Sprite> dotSprite, ringSprite, tileSprite;
  GameObject* holder = nullptr;

  explicit StickerPile(bool reference) : scene(true, 640, 480) {
    // Set before the first frame, so that a pile is drawn the same way throughout.
    scene.sdl->renderer().SetReferenceDrawing(reference);
    canvas = std::make_shared<Texture2D>(64, 64);
    canvas->SetPixels32(std::vector<Color32>(64 * 64, {250, 240, 200, 255}));
    canvas->Apply();
    scene.UiObject("Canvas", scene.canvas, {0, 0}, {600, 600})->AddComponent<RawImage>()->texture = canvas;
    dots = Pattern(24, 0);
    ring = Pattern(20, 1);
    ring->filterMode = FilterMode::Point;
    // Opaque and drawn by nearest texels: kept scaled once as drawn untinted and once tinted.
    tile = std::make_shared<Texture2D>(10, 10);
    tile->SetPixels32(std::vector<Color32>(100, {30, 160, 220, 255}));
    tile->filterMode = FilterMode::Point;
    tile->Apply();
    dotSprite = Sprite::Create(dots);
    ringSprite = Sprite::Create(ring);
    tileSprite = Sprite::Create(tile);
    holder = scene.UiObject("Holder", scene.canvas, {0, 0}, {600, 600});
    for (int i = 0; i < 24; ++i) AddSticker(i);
    // Both had the dot sprite, as 13 and 14 are not multiples of 3. Sharing the tile lets a later
    // change tint one while the other stays plain.
    Image(13)->sprite = Image(14)->sprite = tileSprite;
  }

  // Translucent edges and opaque middles, so that what lies under each pixel counts.
  static std::shared_ptr<Texture2D> Pattern(int side, int seed) {
    std::vector<Color32> px;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Steps to the nearest side: 0 gives alpha 0, 1 gives 90, 2 gives 180, and from 3 inwards
        // it is 255.
        const int edge = std::min({x, y, side - 1 - x, side - 1 - y});
        // With the sides used, 24 and 20, the values fit a byte: red reaches 9 * 23 = 207 or 40 +
        // 9 * 19 = 211, and green falls to 200 - 7 * 23 = 39. A side over 29 would wrap around.
        px.push_back({std::uint8_t(40 * seed + 9 * x), std::uint8_t(200 - 7 * y), std::uint8_t(90 + 60 * seed),
                      std::uint8_t(edge == 0  ? 0
                                   : edge < 3 ? 90 * edge
                                              : 255)});
      }
    auto t = std::make_shared<Texture2D>(side, side);
    t->SetPixels32(px);
    t->Apply();
    return t;
  }

  // Twelve to a row, 37 apart across and 61 between rows, though a sticker is 70 wide and high:
  // neighbours overlap, so the drawing order shows in the pixels. Sticker 13 lands at (-250 + 37,
  // -150 + 61) = (-213, -89).
  GameObject* AddSticker(int i) {
    GameObject* g = scene.UiObject("Sticker" + std::to_string(i), holder,
                                   {-250.0f + 37 * (i % 12), -150.0f + 61 * (i / 12)}, {70, 70});
    auto* image = g->AddComponent<UIImage>();
    image->sprite = i % 3 == 0 ? ringSprite : dotSprite;
    image->preserveAspect = true;
    // Larger than the sticker and translucent, so once shown it blends with what lies around and
    // under it.
    GameObject* frame = scene.UiObject("Frame", g, {0, 0}, {80, 80});
    frame->AddComponent<UIImage>()->color = {0.2f, 0.4f, 1, 0.6f};
    frame->SetActive(false);
    return g;
  }

  // The index counts the holder's children as they stand now, not the number in the name:
  // destroying or reordering one shifts those after it.
  GameObject* Sticker(int i) const { return holder->children()[static_cast<std::size_t>(i)].get(); }
  UIImage* Image(int i) const { return Sticker(i)->GetComponent<UIImage>(); }

  std::vector<std::uint8_t> Pixels() {
    // Nothing here asks for a new frame, so the caller runs one first to have its change in the
    // pixels.
    auto image = scene.sdl->renderer().ReadPixels({0, 0, 640, 480});
    return image ? image->rgba : std::vector<std::uint8_t>{};
  }
};

}  // namespace

// The children of an object with many children are drawn again from what their drawing read and added while none
// of it changes: every kind of change to one of them, to the holder or to a texture they show must look exactly as
// the plain path draws it, and frames in which nothing changes draw nothing.
TEST(Renderer, ManyChildrenLookTheSameDrawnFromTheirRecords) {
  StickerPile fast(false), reference(true);
  struct Change {
    const char* what;
    std::function<void(StickerPile&)> apply;
  };
  // Applied in this order to both piles, each on top of the ones before it; the first compares the
  // piles as built.
  const Change changes[] = {
      {"nothing", [](StickerPile&) {}},
      {"a sticker moves",
       [](StickerPile& p) {
         p.Sticker(3)->transform()->localPosition += {17.5f, -9};
       }},
      {"a sticker's colour",
       [](StickerPile& p) {
         p.Image(5)->color = {1, 0.5f, 0.5f, 0.5f};
       }},
      {"a sticker's tint",
       [](StickerPile& p) {
         p.Image(8)->stateTint = {0.7f, 0.7f, 0.7f, 1};
       }},
      {"one of two stickers of an opaque picture tinted",
       [](StickerPile& p) {
         p.Image(14)->color = {1, 0.6f, 0.6f, 1};
       }},
      {"a sticker's sprite", [](StickerPile& p) { p.Image(7)->sprite = p.ringSprite; }},
      {"a shared texture's pixels",
       [](StickerPile& p) {
         // Several stickers show this texture, so one applied pixel has to appear in each of them.
         p.dots->SetPixel(10, 10, {1, 0, 0, 1});
         p.dots->Apply();
       }},
      {"a sticker hidden", [](StickerPile& p) { p.Sticker(9)->SetActive(false); }},
      {"a selection frame shown", [](StickerPile& p) { p.Sticker(2)->children()[0]->SetActive(true); }},
      {"a sticker turned",
       [](StickerPile& p) { p.Sticker(11)->transform()->localRotation = Quaternion::Euler(0, 0, 30); }},
      {"a sticker scaled",
       [](StickerPile& p) {
         p.Sticker(4)->transform()->localScale = {1.5f, 1.5f, 1};
       }},
      {"a canvas group on a sticker", [](StickerPile& p) { p.Sticker(6)->AddComponent<CanvasGroup>()->alpha = 0.4f; }},
      {"the group's alpha", [](StickerPile& p) { p.Sticker(6)->GetComponent<CanvasGroup>()->alpha = 0.8f; }},
      {"an image switched off", [](StickerPile& p) { p.Image(12)->SetEnabled(false); }},
      {"a sticker destroyed", [](StickerPile& p) { p.scene.engine->Destroy(p.Sticker(1)); }},
      {"a sticker added", [](StickerPile& p) { p.AddSticker(30); }},
      {"a sticker brought to the top", [](StickerPile& p) { p.Sticker(0)->transform()->SetAsLastSibling(); }},
      {"the holder moves",
       [](StickerPile& p) {
         p.holder->transform()->localPosition += {13, -7};
       }},
      {"the holder fades", [](StickerPile& p) { p.holder->AddComponent<CanvasGroup>()->alpha = 0.7f; }},
      {"paint under the stickers",
       [](StickerPile& p) {
         // Writes x 10..39 and y 20..29, exactly the block applied afterwards; a pixel set outside
         // that block would not be sent.
         for (int y = 20; y < 30; ++y)
           for (int x = 10; x < 40; ++x) p.canvas->SetPixel(x, y, {0.1f, 0.6f, 0.3f, 1});
         p.canvas->ApplyRegion({10, 20, 30, 10});
       }},
      {"a sprite shows another texture", [](StickerPile& p) { p.ringSprite->texture = p.dots; }},
      {"a hidden sticker back", [](StickerPile& p) { p.Sticker(8)->SetActive(true); }},
  };
  for (const Change& c : changes) {
    for (StickerPile* pile : {&fast, &reference}) {
      c.apply(*pile);
      pile->scene.Frames(1);
    }
    // Stops at the first mismatch, because the later changes build on this one and would carry the
    // difference along.
    ASSERT_EQ(testing_support::FirstDifference(fast.Pixels(), reference.Pixels(), 640), "") << c.what;
    // The frame after a change: the one drawn from the records made in it.
    for (StickerPile* pile : {&fast, &reference}) pile->scene.Frames(1);
    ASSERT_EQ(testing_support::FirstDifference(fast.Pixels(), reference.Pixels(), 640), "")
        << c.what << ", a frame later";
  }
  Renderer& renderer = fast.scene.sdl->renderer();
  // Lets the last change settle, so that the count starts from a pile at rest.
  fast.scene.Frames(2);
  const long drawn = renderer.drawnFrames();
  fast.scene.Frames(3);
  EXPECT_EQ(renderer.drawnFrames(), drawn) << "a still pile draws nothing";
}
