#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DemoSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Text.h"
#include "scenes/DemoTextures.h"

namespace {

using demo_test::CanvasIs;
using demo_test::DemoRun;
using demo_test::Describe;
using engine::Color32;
using scenes::DemoDrawingColor;
using scenes::DemoUnreadableColor;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

const std::vector<std::string> kOperations{
    "DoReset",          "SetUpQuadPaint",       "SetUpBitmapBrushType1", "SetUpBitmapBrushType2",
    "SetUpBitmapBrushType3", "SetUpVectorBrushType", "SetUpVectorBrushType2", "SetUppFlooodFillBrush",
    "DrawLine2",        "DrawLine3",            "ToogleLockMask",        "ToogleMultitouch",
    "DoUndo",           "DoRedo",               "ReadUnreadableTex",     "RotateTexture",
};

// A texel of one of the two pattern tiles, which sit side by side in the pattern sprites' atlas. Patterns are
// anchored to canvas coordinates, so canvas pixel (x, y) shows the tile texel (x mod 32, y mod 32).
Color32 TileTexel(const PaintDemoController& demo, int tile, int x, int y) {
  const engine::Texture2D& atlas = *demo.patternSprite->texture;
  return atlas.GetPixels32()[static_cast<std::size_t>(y % 32) * atlas.width() + tile * 32 + x % 32];
}

::testing::AssertionResult RowIs(const DemoRun& run, int y, int x0, int x1, const std::function<Color32(int)>& want) {
  for (int x = x0; x <= x1; ++x)
    if (run.Pixel(x, y) != want(x))
      return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Describe(run.Pixel(x, y))
                                           << ", expected " << Describe(want(x));
  return ::testing::AssertionSuccess();
}

std::size_t FilesIn(const std::string& folder) {
  std::size_t n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       ++it)
    ++n;
  return n;
}

// A person's tour of the demo, button by button, with the mouse on the canvas. Strokes go into separate parts
// of the drawing (house, flower and sun over a horizon, regions in kDemo...Point) so each can be checked alone.
TEST(DemoScene, TourPaintsWithEveryBrushFillsLocksUndoesAndResets) {
  DemoRun run("demo-tour");
  ASSERT_TRUE(run.Ready());
  run.undo->snapshotFrequency = 3;  // snapshots during the tour, so undo restores from one and reset deletes them

  run.Run("frames 2\n", "start");
  EXPECT_TRUE(CanvasIs(run, DemoDrawingColor));
  EXPECT_EQ(run.paint->texWidth, scenes::kDemoSurfaceSize);
  EXPECT_TRUE(run.paint->undoEnabled);
  EXPECT_EQ(run.undo->StepCount(), 0u);
  // The drawing is shown through the canvas's raw image, which the pointer hits; its mesh is the ray target.
  EXPECT_EQ(run.canvas->GetComponent<engine::RawImage>()->texture, run.paint->tex);
  EXPECT_FALSE(run.canvas->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(run.Rendered(40, 151), kBlack);

  run.Run(DemoRun::Press("SetUpBitmapBrushType1") + run.Drag(40, 490, 200, 490, 0.3f), "bitmap-brush-1");
  EXPECT_TRUE(RowIs(run, 490, 45, 195, [](int) { return kBlue; }));
  EXPECT_EQ(run.Pixel(120, 470), kWhite);
  EXPECT_EQ(run.undo->StepCount(), 1u);

  const PaintDemoController& demo = *run.demo;
  run.Run(DemoRun::Press("SetUpBitmapBrushType2") + run.Drag(40, 450, 200, 450, 0.3f), "bitmap-brush-2-stripes");
  EXPECT_TRUE(RowIs(run, 450, 45, 195, [&](int x) { return TileTexel(demo, 0, x, 450); }));

  run.Run(DemoRun::Press("SetUpBitmapBrushType3") + run.Drag(260, 200, 300, 200, 0.2f), "bitmap-brush-3-dots");
  EXPECT_TRUE(RowIs(run, 200, 262, 298, [&](int x) { return TileTexel(demo, 1, x, 200); }));

  // A tap stamps one rectangle 128 wide and 32 high: columns 376..503, rows 204..235.
  run.Run(DemoRun::Press("SetUpVectorBrushType") + "tap " + run.At(440, 220) + "\n", "vector-rectangle");
  for (int x : {376, 440, 503})
    for (int y : {204, 220, 235}) EXPECT_EQ(run.Pixel(x, y), kRed) << x << ", " << y;
  EXPECT_EQ(run.Pixel(375, 220), kWhite);
  EXPECT_EQ(run.Pixel(440, 236), kWhite);

  // With a pattern the vector brush stamps pattern discs of radius 32.
  run.Run(DemoRun::Press("SetUpVectorBrushType2") + "tap " + run.At(440, 290) + "\n", "vector-pattern-disc");
  EXPECT_TRUE(RowIs(run, 290, 409, 471, [&](int x) { return TileTexel(demo, 0, x, 290); }));
  EXPECT_EQ(run.Pixel(473, 290), kWhite);

  run.Run(DemoRun::Press("DrawLine2") + run.Drag(30, 380, 30, 320, 0.2f), "line");
  for (int y : {380, 350, 320}) EXPECT_EQ(run.Pixel(30, y), kRed) << y;
  EXPECT_EQ(run.Pixel(45, 350), kWhite);

  run.Run(DemoRun::Press("DrawLine3") + run.Drag(250, 420, 300, 420, 0.2f), "line-pattern-core");
  for (int x : {250, 275, 300}) EXPECT_EQ(run.Pixel(x, 420), TileTexel(demo, 0, x, 420)) << x;
  const std::size_t strokes = run.undo->StepCount();
  EXPECT_EQ(strokes, 7u);

  // The fill bucket fills the ground below the horizon, and nothing above it.
  const Tinctor::Bytes beforeFill = run.paint->pixels;
  run.Run(DemoRun::Press("SetUppFlooodFillBrush") + "tap " + run.At(256, 70) + "\n", "fill-ground");
  EXPECT_TRUE(CanvasIs(run, [&](int x, int y) {
    if (y < scenes::kDemoHorizonY) return kBlue;
    const std::uint8_t* p = &beforeFill[4 * (static_cast<std::size_t>(y) * 512 + x)];
    return Color32{p[0], p[1], p[2], p[3]};
  }));
  EXPECT_EQ(run.Rendered(256, 70), kBlue);
  EXPECT_EQ(run.undo->StepCount(), strokes + 1);
  const Tinctor::Bytes afterFill = run.paint->pixels;

  run.Run(DemoRun::Press("DoUndo"), "undo-fill");
  EXPECT_TRUE(run.paint->pixels == beforeFill);
  EXPECT_EQ(run.undo->RedoCount(), 1u);
  EXPECT_EQ(run.Rendered(256, 70), kWhite);

  run.Run(DemoRun::Press("DoRedo"), "redo-fill");
  EXPECT_TRUE(run.paint->pixels == afterFill);
  EXPECT_EQ(run.undo->RedoCount(), 0u);

  // The lock mask keeps a stroke that starts inside the house there, though it is dragged out into the sky.
  run.Run(DemoRun::Press("SetUpBitmapBrushType1") + DemoRun::Press("ToogleLockMask") +
              run.Drag(90, 250, 300, 250, 0.4f),
          "lock-mask-stroke");
  EXPECT_TRUE(run.demo->IsLockModeOn());
  EXPECT_TRUE(RowIs(run, 250, 95, 210, [](int) { return kBlue; }));
  EXPECT_EQ(run.Pixel(218, 250), kBlack);
  EXPECT_TRUE(RowIs(run, 250, 222, 300, [](int) { return kWhite; }));
  run.Run(DemoRun::Press("ToogleLockMask"), "lock-mask-off");
  EXPECT_FALSE(run.paint->useLockArea || run.paint->useMaskLayerOnly || run.paint->useThreshold);

  // With the multi-touch driver the mouse still paints: the held button counts as the first finger.
  run.Run(DemoRun::Press("ToogleMultitouch") + run.Drag(260, 170, 300, 170, 0.2f), "multitouch-stroke");
  EXPECT_TRUE(run.paint->multitouchEnabled);
  EXPECT_TRUE(RowIs(run, 170, 265, 295, [](int) { return kBlue; }));
  run.Run(DemoRun::Press("ToogleMultitouch"), "multitouch-off");
  EXPECT_FALSE(run.paint->multitouchEnabled);
  EXPECT_EQ(run.undo->StepCount(), strokes + 3);

  // The renderer reads back the texture that the processor cannot, and it becomes the drawing.
  ASSERT_FALSE(run.demo->unreadableTex2D->isReadable);
  run.Run(DemoRun::Press("ReadUnreadableTex"), "read-unreadable");
  EXPECT_TRUE(run.demo->paintSurface->isReadable);
  EXPECT_TRUE(CanvasIs(run, DemoUnreadableColor));

  run.undo->WaitForSnapshotWrites();
  ASSERT_GT(FilesIn(run.undo->CacheFolder()), 0u);
  run.Run(DemoRun::Press("DoReset"), "reset");
  run.undo->WaitForSnapshotWrites();
  EXPECT_EQ(run.undo->StepCount(), 0u);
  EXPECT_EQ(run.undo->RedoCount(), 0u);
  EXPECT_EQ(FilesIn(run.undo->CacheFolder()), 0u);
  EXPECT_TRUE(CanvasIs(run, DemoUnreadableColor));

  // The rotated copy of the surface: the corners turn out of the picture, the middle stays.
  run.Run(DemoRun::Press("RotateTexture"), "rotate");
  auto* display = run.eng->Find("Canvas/RotatedTexture")->GetComponent<engine::RawImage>();
  auto rotated = std::dynamic_pointer_cast<engine::Texture2D>(display->texture);
  ASSERT_TRUE(rotated);
  ASSERT_EQ(rotated->width(), 512);
  const std::vector<Color32> texels = rotated->GetPixels32();
  EXPECT_EQ(texels.front(), Color32{});
  EXPECT_EQ(texels.back(), Color32{});
  EXPECT_EQ(texels[256 * 512 + 256].a, 255);
}

// The demo opens on a brush that paints, and its status line tells the engine's lock as it is: picking a brush
// turns the lock off, whatever the toggle last did.
TEST(DemoScene, StartsOnAVisibleBrushAndTheStatusShowsTheEnginesLock) {
  DemoRun run("demo-status");
  ASSERT_TRUE(run.Ready());
  run.Run("frames 2\n", "start");
  run.Run(run.Drag(40, 490, 200, 490, 0.3f), "first-stroke");
  EXPECT_TRUE(RowIs(run, 490, 45, 195, [](int) { return kBlue; }));
  const engine::Text* status = run.eng->Find("Canvas/Status")->GetComponent<engine::Text>();
  EXPECT_NE(status->text.find("Lock mask: off"), std::string::npos) << status->text;

  run.Run(DemoRun::Press("ToogleLockMask"), "lock-on");
  EXPECT_NE(status->text.find("Lock mask: on"), std::string::npos) << status->text;
  run.Run(DemoRun::Press("SetUpBitmapBrushType2"), "brush-after-lock");
  EXPECT_TRUE(run.demo->IsLockModeOn());
  EXPECT_FALSE(run.paint->useLockArea);
  EXPECT_NE(status->text.find("Lock mask: off"), std::string::npos) << status->text;
}

// Every operation has a labelled button around the canvas, inside the screen, and a tap on it through the real
// hit test reaches it.
TEST(DemoScene, EveryOperationHasALabelledButtonBesideTheCanvas) {
  DemoRun run("demo-layout");
  ASSERT_TRUE(run.Ready());
  run.Run("frames 1\n", "layout");
  const engine::Rect canvasRect{run.ScreenOf(0, 0).x, run.ScreenOf(0, 0).y, run.ScreenOf(511, 511).x - run.ScreenOf(0, 0).x,
                                run.ScreenOf(511, 511).y - run.ScreenOf(0, 0).y};
  const engine::CameraView view = engine::Camera::MainView(*run.eng);
  std::vector<engine::Rect> placed;
  for (const std::string& operation : kOperations) {
    SCOPED_TRACE(operation);
    engine::GameObject* g = run.eng->Find("Canvas/DemoButtons/" + operation);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->GetComponent<engine::Button>());
    engine::Transform* label = g->transform()->Find("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, operation);

    const auto corners = g->rectTransform()->GetWorldCorners();
    const engine::Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
    const engine::Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 1280);
    EXPECT_LE(r.y + r.height, 720);
    const bool besideCanvas = r.x + r.width <= canvasRect.x || r.x >= canvasRect.x + canvasRect.width;
    EXPECT_TRUE(besideCanvas);
    for (const engine::Rect& other : placed) {
      const bool apart = r.x + r.width <= other.x || other.x + other.width <= r.x || r.y + r.height <= other.y ||
                         other.y + other.height <= r.y;
      EXPECT_TRUE(apart);
    }
    placed.push_back(r);
    // The labels let the pointer through to their button.
    EXPECT_EQ(run.eng->eventSystem().RaycastTop({r.x + r.width / 2, r.y + r.height / 2}), g);
  }

  run.Run("tapobj Canvas/DemoButtons/ToogleMultitouch\n", "tap-multitouch");
  EXPECT_TRUE(run.paint->multitouchEnabled);
}

}  // namespace
