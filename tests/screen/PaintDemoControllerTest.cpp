/*
 * Drives the demo's controller and canvas input against a real paint engine and undo history, in a
 * headless engine stepped one frame at a time. Tests that use DemoFixture get a new scene from it,
 * call the controller's button methods or queue pointer events, and then read the paint engine's
 * settings, its pixels and the history's counts. Pointer events take effect only when a frame
 * runs, so the stroke helper steps the engine after each one. The surface's black column serves as
 * the border that fills and locked strokes must not cross. One test does without the fixture and
 * checks a controller that has no references at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/Tinctor.h"
#include "screen/DemoCanvasInput.h"
#include "screen/PaintDemoController.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color32;
using engine::Vector2;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;

constexpr int kSide = 64;
constexpr int kLineX = 32;  // the surface's one black line splits it into a left and a right region
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

using testing_support::MakeTexture;

// The line runs the full height, so y plays no part. It leaves columns 0 to 31 on the left and 33
// to 63 on the right.
Color32 SurfaceColor(int x, int) { return x == kLineX ? kBlack : kWhite; }
// Two 4 x 4 tiles side by side in one atlas: the left one for patternSprite, the right one for patternSprite2.
Color32 AtlasColor(int x, int y) {
  // Every texel has its own colour, so a wrong tile, row or column shows up. Red is 10 at the left
  // tile's first column and 10 + 30 * 4 = 130 at the right tile's.
  return {static_cast<std::uint8_t>(10 + 30 * x), static_cast<std::uint8_t>(20 + 40 * y), 90, 255};
}

// A headless engine without a renderer in which a screen pixel is a world unit: the 64 x 64 canvas covers the
// screen pixels (608, 328)-(672, 392) and shows the 64 x 64 surface one pixel per unit. The objects are built
// as the demo scene builds them; the first frame has started them.
struct DemoFixture {
  // Declared before the engine because the engine's options read its path. Members are destroyed
  // in reverse order, so the folder also outlives the engine.
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  PaintDemoController* demo = nullptr;
  std::shared_ptr<engine::Texture2D> atlas = MakeTexture(8, 4, AtlasColor);

  DemoFixture() {
    engine::GameObject* cam = eng.activeScene().CreateObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {640, 360, -10};
    cam->AddComponent<engine::Camera>();

    engine::GameObject* canvas = eng.activeScene().CreateObject("PaintPanel");
    canvas->layer = 8;
    canvas->rectTransform()->sizeDelta = {kSide, kSide};
    // Same x and y as the camera, so the canvas lies in the middle of the view. With a side of 64
    // it reaches 32 units to each side, from 608 to 672 across.
    canvas->transform()->localPosition = {640, 360, 0};
    canvas->AddComponent<engine::MeshFilter>();
    canvas->AddComponent<engine::MeshRenderer>()->material =
        std::make_shared<engine::Material>("Canvas", engine::Shader::Canvas());
    canvas->AddComponent<engine::RawImage>();
    paint = canvas->AddComponent<Tinctor::Tinctor>();
    paint->createCanvasMesh = true;
    // The mask has one bit per layer, and 1 << 8 selects layer 8, the one given to the canvas
    // object above. The two have to change together.
    paint->paintLayerMask = 1 << 8;
    undo = canvas->AddComponent<Tinctor::PaintUndoManager>();
    canvas->AddComponent<DemoCanvasInput>();

    demo = eng.activeScene().CreateObject("PaintDemoController", nullptr, false)->AddComponent<PaintDemoController>();
    // All references are assigned before the first frame, because that frame runs the controller's
    // Start, which needs the surface and the second sprite.
    demo->paintEngine = paint;
    demo->undoManager = undo;
    demo->paintSurface = MakeTexture(kSide, kSide, SurfaceColor);
    // The mask repeats the surface's line in opaque black and is fully transparent elsewhere.
    demo->maskTexture = MakeTexture(kSide, kSide, [](int x, int y) {
      return SurfaceColor(x, y) == kBlack ? kBlack : Color32{0, 0, 0, 0};
    });
    demo->brushExample1 = MakeTexture(4, 4, [](int, int) { return kWhite; });
    demo->patternSprite = engine::Sprite::Create(atlas, {0, 0, 4, 4});
    demo->patternSprite2 = engine::Sprite::Create(atlas, {4, 0, 4, 4});
    eng.Frame();
  }

  // Turns a surface pixel into the screen point at its centre: the canvas corner plus the pixel
  // plus half a unit. Pixel (10, 10) becomes (618.5, 338.5).
  static Vector2 Screen(int x, int y) { return {608 + x + 0.5f, 328 + y + 0.5f}; }
  // Presses at the first point, moves through the others and releases at the last, with one frame
  // per event, so four points take five frames. The list must hold at least one point.
  void Stroke(std::vector<Vector2> points) {
    eng.input.QueuePointerDown(points.front());
    eng.Frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
      eng.input.QueuePointerMove(points[i]);
      eng.Frame();
    }
    eng.input.QueuePointerUp(points.back());
    eng.Frame();
  }
  // A press and a release at the same point, two frames in all.
  void Tap(Vector2 p) { Stroke({p}); }

  // Reads one pixel from the engine's row-by-row buffer of four bytes per pixel. Pixel (10, 10)
  // starts at byte 4 * (10 * 64 + 10) = 2600. There is no range check, so x and y must lie on the
  // canvas.
  Color32 At(int x, int y) const {
    const std::uint8_t* p = &paint->pixels[4 * (static_cast<std::size_t>(y) * paint->texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  // Copies the surface's raw bytes into the same type as the engine's pixel buffer, so the two can
  // be compared directly.
  Tinctor::Bytes SurfaceBytes() const {
    auto raw = demo->paintSurface->GetRawTextureData();
    return {raw.begin(), raw.end()};
  }
  std::size_t SnapshotFiles() const {
    std::size_t n = 0;
    // With an error code, a cache folder that cannot be opened counts as zero files instead of
    // throwing.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(undo->CacheFolder(), ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  }
};

TEST(PaintDemoController, StartMakesTheSecondPatternFromItsAtlasTileAndInstallsTheSurface) {
  DemoFixture f;
  // The fixture never sets patternExample2, so a texture here comes from the controller's Start.
  ASSERT_TRUE(f.demo->patternExample2);
  ASSERT_EQ(f.demo->patternExample2->width(), 4);
  ASSERT_EQ(f.demo->patternExample2->height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(f.demo->patternExample2->GetPixels32()[y * 4 + x], AtlasColor(4 + x, y));
  EXPECT_EQ(f.paint->texWidth, kSide);
  EXPECT_EQ(f.paint->pixels, f.SurfaceBytes());
  EXPECT_TRUE(f.paint->drawEnabled);
  // Installing the surface must not count as a step that could be undone.
  EXPECT_EQ(f.undo->StepCount(), 0u);
}

// What each brush button leaves in the engine. Before each press the engine holds a marker colour, the three
// lock switches on and drawing off, so the table also shows which settings a button leaves alone.
TEST(PaintDemoController, BrushButtonsSetTheirFixedValues) {
  constexpr Color32 kMarker{1, 2, 3, 4};
  // One row per button: the method to press and the settings expected in the engine afterwards.
  struct Case {
    const char* name;
    void (PaintDemoController::*press)();
    DrawMode drawMode;
    BrushProperties brushMode;
    VectorBrush vectorType;
    int brushSize, width, height;
    Color32 color;
    bool additive, onBlack;
    bool lockArea, maskOnly, threshold;
    bool line, patternLine;
    int patternX;  // atlas column of the tile's first texel, -1 for none
    bool drawEnabled;
  };
  const VectorBrush C = VectorBrush::Circle, R = VectorBrush::Rectangular;
  const Case cases[] = {
      {"Bitmap1", &PaintDemoController::SetUpBitmapBrushType1, DrawMode::CustomBrush, BrushProperties::Default, C, 4,
       4, 4, kBlue, false, true, false, false, false, false, false, -1, true},
      {"Bitmap2", &PaintDemoController::SetUpBitmapBrushType2, DrawMode::CustomBrush, BrushProperties::Pattern, C, 4,
       4, 4, kBlue, false, true, false, false, false, false, false, 0, true},
      {"Bitmap3", &PaintDemoController::SetUpBitmapBrushType3, DrawMode::CustomBrush, BrushProperties::Pattern, C, 4,
       4, 4, kBlue, false, true, false, false, false, false, false, 4, true},
      // The rectangle is sizeY wide and sizeX high; only useLockArea of the three lock switches is set.
      {"Vector1", &PaintDemoController::SetUpVectorBrushType, DrawMode::Default, BrushProperties::Default, R, 32, 128,
       32, kRed, false, false, false, true, true, false, false, -1, true},
      // With a pattern the colour stays as it was.
      {"Vector2", &PaintDemoController::SetUpVectorBrushType2, DrawMode::Default, BrushProperties::Pattern, R, 32, 32,
       128, kMarker, false, false, false, true, true, false, false, 0, true},
      {"Fill", &PaintDemoController::SetUppFlooodFillBrush, DrawMode::FloodFill, BrushProperties::Clear, C, 24, 0, 0,
       kBlue, true, false, false, true, false, false, false, -1, true},
      {"Line2", &PaintDemoController::DrawLine2, DrawMode::Stamp, BrushProperties::Clear, C, 10, 10, 10, kRed, false,
       true, false, true, true, true, false, -1, false},
      {"Line3", &PaintDemoController::DrawLine3, DrawMode::Stamp, BrushProperties::Clear, C, 10, 10, 10, kRed, false,
       true, false, true, true, true, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for every row, so no button sees what another one left behind.
    DemoFixture f;
    Tinctor::Tinctor& p = *f.paint;
    p.paintColor = kMarker;
    // Starting with all three on makes a cleared switch visible. The bitmap buttons clear all
    // three, the vector and line buttons only useLockArea, and the fill button useLockArea and
    // useThreshold.
    p.useLockArea = p.useMaskLayerOnly = p.useThreshold = true;
    p.drawEnabled = false;
    // The line buttons are expected to end with this same Stamp and Clear, and the fill button
    // with Clear. The other rows have to move away from both.
    p.drawMode = DrawMode::Stamp;
    p.brushMode = BrushProperties::Clear;
    (f.demo->*c.press)();

    EXPECT_EQ(p.drawMode, c.drawMode);
    EXPECT_EQ(p.brushMode, c.brushMode);
    EXPECT_EQ(p.vectorBrushType, c.vectorType);
    EXPECT_EQ(p.brushSize, c.brushSize);
    EXPECT_EQ(p.customBrushWidth, c.width);
    EXPECT_EQ(p.customBrushHeight, c.height);
    EXPECT_EQ(p.paintColor, c.color);
    EXPECT_EQ(p.useAdditiveColors, c.additive);
    EXPECT_EQ(p.canDrawOnBlack, c.onBlack);
    EXPECT_EQ(p.useLockArea, c.lockArea);
    EXPECT_EQ(p.useMaskLayerOnly, c.maskOnly);
    EXPECT_EQ(p.useThreshold, c.threshold);
    EXPECT_EQ(p.isLinePaint, c.line);
    EXPECT_EQ(p.isPatternLine, c.patternLine);
    EXPECT_EQ(p.drawEnabled, c.drawEnabled);
    if (c.patternX < 0) {
      EXPECT_TRUE(p.patternBrushBytes.empty());
    } else {
      // A 4 x 4 tile at four bytes per texel is 64 bytes. The size is asserted first because the
      // next lines index into the buffer.
      ASSERT_EQ(p.patternBrushBytes.size(), 64u);
      const Color32 first{p.patternBrushBytes[0], p.patternBrushBytes[1], p.patternBrushBytes[2],
                          p.patternBrushBytes[3]};
      // The first texel is enough to tell the tiles apart: red is 10 for column 0 and 130 for
      // column 4.
      EXPECT_EQ(first, AtlasColor(c.patternX, 0));
    }
  }
}

TEST(PaintDemoController, VectorBrushButtonsTakeDefaultDrawModeFromAnyMode) {
  DemoFixture f;
  for (auto press : {&PaintDemoController::SetUpVectorBrushType, &PaintDemoController::SetUpVectorBrushType2}) {
    // Set again for each button, since the first one leaves the mode at Default and would hide a
    // second one that did nothing.
    f.paint->drawMode = DrawMode::FloodFill;
    (f.demo->*press)();
    EXPECT_EQ(f.paint->drawMode, DrawMode::Default);
    EXPECT_EQ(f.paint->brushSize, 32);
  }
}

TEST(PaintDemoController, LockMaskToggleSwitchesAllThreeLocksTogether) {
  DemoFixture f;
  Tinctor::Tinctor& p = *f.paint;
  f.demo->ToogleLockMask();
  EXPECT_TRUE(f.demo->IsLockModeOn());
  EXPECT_TRUE(p.useLockArea && p.useMaskLayerOnly && p.useThreshold);
  // Turning the lock on also has to hand the mask to the engine, byte for byte.
  auto mask = f.demo->maskTexture->GetRawTextureData();
  EXPECT_EQ(p.maskPixels, Tinctor::Bytes(mask.begin(), mask.end()));

  f.demo->ToogleLockMask();
  EXPECT_FALSE(f.demo->IsLockModeOn());
  EXPECT_FALSE(p.useLockArea || p.useMaskLayerOnly || p.useThreshold);

  // The toggle follows its own state, not the engine's: a brush button that cleared the locks does not flip it.
  f.demo->ToogleLockMask();
  f.demo->SetUpBitmapBrushType1();
  EXPECT_FALSE(p.useLockArea);
  // The toggle still counts as on although the brush button cleared the engine's switch, so this
  // call turns it off and does not lock again.
  f.demo->ToogleLockMask();
  EXPECT_FALSE(f.demo->IsLockModeOn());
  EXPECT_FALSE(p.useLockArea || p.useMaskLayerOnly || p.useThreshold);
}

TEST(PaintDemoController, LockedStrokeStaysInTheRegionWhereItBegan) {
  DemoFixture f;
  f.demo->SetUpBitmapBrushType1();
  // The lock comes after the brush, because the bitmap button clears all three lock switches.
  f.demo->ToogleLockMask();
  // The stroke begins left of the line at column 32 and crosses it between the second and third
  // points.
  f.Stroke({DemoFixture::Screen(20, 40), DemoFixture::Screen(28, 40), DemoFixture::Screen(36, 40),
            DemoFixture::Screen(44, 40)});
  EXPECT_EQ(f.At(20, 40), kBlue);
  EXPECT_EQ(f.At(28, 40), kBlue);
  EXPECT_EQ(f.At(kLineX, 40), kBlack);
  EXPECT_EQ(f.At(36, 40), kWhite);
  EXPECT_EQ(f.At(44, 40), kWhite);
}

TEST(PaintDemoController, MultitouchToggleFlipsTheDriverAndConnectsStrokes) {
  DemoFixture f;
  // Starts off, so the check below shows that the toggle itself turns it on.
  f.paint->connectBrushStokes = false;
  f.demo->ToogleMultitouch();
  EXPECT_TRUE(f.paint->multitouchEnabled);
  EXPECT_TRUE(f.paint->connectBrushStokes);
  f.demo->ToogleMultitouch();
  EXPECT_FALSE(f.paint->multitouchEnabled);
  // Only multitouch goes back; the connected strokes stay on after the second toggle.
  EXPECT_TRUE(f.paint->connectBrushStokes);
}

TEST(PaintDemoController, ResetEmptiesTheHistoryAndItsSnapshotFilesAndReinstallsTheSurface) {
  DemoFixture f;
  // The test needs snapshot files on disk to show that the reset deletes them, and this setting
  // makes three taps enough to produce some.
  f.undo->snapshotFrequency = 1;
  f.demo->SetUpBitmapBrushType1();
  f.Tap(DemoFixture::Screen(10, 10));
  f.Tap(DemoFixture::Screen(50, 10));
  f.Tap(DemoFixture::Screen(10, 50));
  f.demo->DoUndo();
  // Three taps made three steps, and the undo moved one of them to the redo side.
  ASSERT_EQ(f.undo->StepCount(), 2u);
  ASSERT_EQ(f.undo->RedoCount(), 1u);
  // Files can only be counted once the pending snapshot writes are done. The same holds after the
  // reset below.
  f.undo->WaitForSnapshotWrites();
  ASSERT_GT(f.SnapshotFiles(), 0u);
  // The undo took back the last tap only, so the first one is still painted and the reset has
  // something to remove.
  ASSERT_EQ(f.At(10, 10), kBlue);

  f.demo->DoReset();
  f.undo->WaitForSnapshotWrites();
  EXPECT_EQ(f.undo->StepCount(), 0u);
  EXPECT_EQ(f.undo->RedoCount(), 0u);
  EXPECT_TRUE(f.undo->UndoSnapshots().empty());
  EXPECT_EQ(f.SnapshotFiles(), 0u);
  EXPECT_EQ(f.paint->pixels, f.SurfaceBytes());
  EXPECT_TRUE(f.paint->drawEnabled);

  // Nothing is left to undo or redo.
  f.demo->DoUndo();
  f.demo->DoRedo();
  EXPECT_EQ(f.paint->pixels, f.SurfaceBytes());
}

TEST(PaintDemoController, UndoAndRedoGoThroughTheHistory) {
  DemoFixture f;
  f.demo->SetUpBitmapBrushType1();
  f.Tap(DemoFixture::Screen(10, 10));
  f.demo->DoUndo();
  EXPECT_EQ(f.At(10, 10), kWhite);
  f.demo->DoRedo();
  EXPECT_EQ(f.At(10, 10), kBlue);
}

TEST(DemoCanvasInput, APressOnTheCanvasArmsTheDriverForEveryStroke) {
  DemoFixture f;
  f.demo->SetUpBitmapBrushType1();
  f.Tap(DemoFixture::Screen(10, 10));
  // The release ended the stroke and disarmed the driver; the next press arms it again.
  EXPECT_FALSE(f.paint->drawEnabled);
  f.Tap(DemoFixture::Screen(50, 50));
  EXPECT_EQ(f.At(10, 10), kBlue);
  EXPECT_EQ(f.At(50, 50), kBlue);
  // One step for each tap, although the driver was disarmed in between.
  EXPECT_EQ(f.undo->StepCount(), 2u);

  // A press beside the canvas arms nothing.
  f.Tap({100, 100});
  EXPECT_FALSE(f.paint->drawEnabled);
  EXPECT_FALSE(f.paint->drawIntended);
}

TEST(DemoCanvasInput, AReleaseInFillModeFillsTheRegionOnceWithEitherDriver) {
  for (bool multitouch : {false, true}) {
    SCOPED_TRACE(multitouch ? "multi-touch" : "single pointer");
    DemoFixture f;
    f.demo->SetUppFlooodFillBrush();
    // Toggled after the fill button, so the same fill settings are tested with either driver.
    if (multitouch) f.demo->ToogleMultitouch();
    f.Tap(DemoFixture::Screen(10, 10));
    // The tap is at (10, 10). The left region's opposite corners, (0, 0) and (31, 63), show that
    // the fill spread all the way, and (33, 0) that it stopped at the line.
    EXPECT_EQ(f.At(0, 0), kBlue);
    EXPECT_EQ(f.At(kLineX - 1, 63), kBlue);
    EXPECT_EQ(f.At(kLineX + 1, 0), kWhite);
    // Press and release together must record a single fill.
    EXPECT_EQ(f.undo->StepCount(), 1u);
  }
}

TEST(PaintDemoController, OperationsWithoutTheirReferencesLogAndDoNothing) {
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .dataDir = dir.str()}};
  // The controller stands alone in the scene and none of its references are set.
  auto* demo = eng.activeScene().CreateObject("PaintDemoController")->AddComponent<PaintDemoController>();
  const std::vector<void (PaintDemoController::*)()> operations{
      &PaintDemoController::DoReset,           &PaintDemoController::SetUpQuadPaint,
      &PaintDemoController::SetUpBitmapBrushType1, &PaintDemoController::SetUpBitmapBrushType2,
      &PaintDemoController::SetUpBitmapBrushType3, &PaintDemoController::SetUpVectorBrushType,
      &PaintDemoController::SetUpVectorBrushType2, &PaintDemoController::SetUppFlooodFillBrush,
      &PaintDemoController::DrawLine2,         &PaintDemoController::DrawLine3,
      &PaintDemoController::ToogleLockMask,    &PaintDemoController::ToogleMultitouch,
      &PaintDemoController::DoUndo,            &PaintDemoController::DoRedo,
      &PaintDemoController::ReadUnreadableTex, &PaintDemoController::RotateTexture,
  };
  for (std::size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    // A new capture for each operation, so the first line read below belongs to that operation.
    engine::LogCapture log;
    (demo->*operations[i])();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    // A result of 0 from rfind with start position 0 means that the text begins with the prefix.
    EXPECT_EQ(log.Lines().front().text.rfind("PaintDemoController: ", 0), 0u) << log.Lines().front().text;
  }
  // The lock toggle was among the operations. Without an engine to lock it must leave its own
  // state off.
  EXPECT_FALSE(demo->IsLockModeOn());

  // Start without the sprite keeps patternExample2 and still resets.
  engine::LogCapture log;
  // This is the engine's first frame, so Start runs only now, after the operations above.
  eng.Frame();
  EXPECT_FALSE(demo->patternExample2);
  // The sprite message comes first, and at least one more line has to follow it.
  ASSERT_GE(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "PaintDemoController: patternSprite2 is not assigned, patternExample2 stays as it is");
}

}  // namespace
