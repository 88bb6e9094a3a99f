// The single-pointer drivers, driven by scripted mouse and finger frames through the real canvas ray cast.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "engine/core/Log.h"

namespace {

using driver_test::DriverScene;
using driver_test::kSize;
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;

const engine::Color kBlue{0, 0, 1, 1};

std::string F(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void DiscBrush(Tinctor::Tinctor& p, int radius, bool additive) {
  p.SetVectorBrush(VectorBrush::Circle, radius, radius, kBlue, nullptr, additive, true, false, true);
}

// The connection rule, with the mouse: in this engine the held mouse button is also touch 0, so a mouse that
// moves is a moving finger and gets connecting lines like one.
struct JumpCase {
  const char* name;
  int brushSize;
  float jump;
  bool connects;
};

class ConnectionRule : public ::testing::TestWithParam<JumpCase> {};

TEST_P(ConnectionRule, ConnectsOnlyJumpsLongerThanHalfTheBrushSize) {
  const JumpCase& c = GetParam();
  DriverScene s;
  DiscBrush(*s.paint, c.brushSize, false);
  s.Arm();
  s.Drag({{100, 100}, {100 + c.jump, 100}});

  std::vector<std::string> expected{"DrawCircle 100,100", "DrawCircle 112,100"};  // stamps at truncated pixels
  if (c.connects) expected.push_back("DrawLine 100,100>" + F(100 + c.jump) + ",100");  // the line gets floats
  EXPECT_EQ(s.OpenCalls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Jumps, ConnectionRule,
                         ::testing::Values(JumpCase{"Jump12_0Size24", 24, 12.0f, false},
                                           JumpCase{"Jump12_5Size24", 24, 12.5f, true},
                                           // The half is an integer division: 25 / 2 is 12, not 12.5.
                                           JumpCase{"Jump12_5Size25", 25, 12.5f, true},
                                           JumpCase{"Jump12_0Size25", 25, 12.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SinglePointerDriver, StationaryPointerDrawsNoConnectionEvenWhenTheCanvasMovesUnderIt) {
  DriverScene s;
  DiscBrush(*s.paint, 24, false);
  s.Arm();
  s.Drag({{100, 100}});
  s.canvas->transform()->localPosition.x -= 20;  // the pointer is still; its canvas position jumps by 20
  s.Frame();
  EXPECT_EQ(s.OpenCalls(), (std::vector<std::string>{"DrawCircle 100,100", "DrawCircle 120,100"}));
}

TEST(SinglePointerDriver, LoneFingerIsThePointerAndASecondFingerStopsIt) {
  DriverScene s;
  DiscBrush(*s.paint, 24, false);
  s.Arm();
  s.Drag({{100, 100}, {112.5f, 100}}, 3);
  EXPECT_EQ(s.OpenCalls(),
            (std::vector<std::string>{"DrawCircle 100,100", "DrawCircle 112,100", "DrawLine 100,100>112.5,100"}));

  s.Down({200, 200}, 4);  // a pinch: the single-pointer driver leaves both fingers to the zoom
  s.Move({140, 100}, 3);
  s.Frame();
  s.Move({160, 100}, 3);
  s.Frame();
  EXPECT_EQ(s.OpenCalls().size(), 3u);
}

// What each draw mode stamps, and which line connects two stamps.
struct DispatchCase {
  const char* name;
  DrawMode drawMode;
  BrushProperties brushMode;
  VectorBrush shape;
  const char* stamp;  // nullptr: no stamp
  const char* line;
};

class ModeDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ModeDispatch, StampsAndConnectsWithTheModesTools) {
  const DispatchCase& c = GetParam();
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.customBrush = driver_test::DiscBrush(9, {0, 120, 0, 255});
  p.ReadCurrentCustomBrush();
  p.ReadCurrentCustomPattern(driver_test::TileTexture(6, 3));
  p.drawMode = c.drawMode;
  p.brushMode = c.brushMode;
  p.vectorBrushType = c.shape;
  p.brushSize = 24;
  p.customBrushWidth = p.customBrushHeight = 9;
  s.Arm();
  s.Drag({{100, 100}, {130, 100}});

  std::vector<std::string> expected;
  if (c.stamp) expected.push_back(std::string(c.stamp) + " 100,100");
  if (c.stamp) expected.push_back(std::string(c.stamp) + " 130,100");
  expected.push_back(std::string(c.line) + " 100,100>130,100");
  EXPECT_EQ(s.OpenCalls(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeDispatch,
    ::testing::Values(
        DispatchCase{"DefaultCircle", DrawMode::Default, BrushProperties::Default, VectorBrush::Circle, "DrawCircle",
                     "DrawLine"},
        DispatchCase{"DefaultRectangle", DrawMode::Default, BrushProperties::Default, VectorBrush::Rectangular,
                     "DrawRectangle", "DrawLineWithVectorBrush"},
        DispatchCase{"DefaultPatternBrush", DrawMode::Default, BrushProperties::Pattern, VectorBrush::Rectangular,
                     "DrawPatternCircle", "DrawLineWithVectorBrush"},
        DispatchCase{"DefaultClearBrushOnlyConnects", DrawMode::Default, BrushProperties::Clear, VectorBrush::Circle,
                     nullptr, "DrawLine"},
        DispatchCase{"PatternCircle", DrawMode::Pattern, BrushProperties::Default, VectorBrush::Circle,
                     "DrawPatternCircle", "DrawLineWithPattern"},
        DispatchCase{"PatternRectangle", DrawMode::Pattern, BrushProperties::Default, VectorBrush::Rectangular,
                     "DrawPatternRectangle", "DrawLineWithPattern"},
        DispatchCase{"CustomBrush", DrawMode::CustomBrush, BrushProperties::Default, VectorBrush::Circle,
                     "DrawCustomBrush2", "DrawLineWithBrush"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pointer held still for three frames.
struct RepeatCase {
  const char* name;
  DrawMode mode;
  bool additive;
  std::size_t stamps;
};

class SamePositionSkip : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(SamePositionSkip, RepeatsAStillStampOnlyWhereItBlends) {
  const RepeatCase& c = GetParam();
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.customBrush = driver_test::DiscBrush(9, {0, 120, 0, 255});
  p.ReadCurrentCustomBrush();
  p.ReadCurrentCustomPattern(driver_test::TileTexture(6, 3));
  p.drawMode = c.mode;
  p.brushMode = BrushProperties::Default;
  p.brushSize = 6;
  p.useAdditiveColors = c.additive;
  s.Arm();
  s.Drag({{100, 100}});
  const Color32 once = s.At(100, 100);
  s.Frame();
  s.Frame();
  EXPECT_EQ(s.OpenCalls().size(), c.stamps);
  if (c.additive) {
    EXPECT_NE(paint_test::Describe(s.At(100, 100)), paint_test::Describe(once)) << "colour builds up";
  }
}

INSTANTIATE_TEST_SUITE_P(Repeats, SamePositionSkip,
                         ::testing::Values(RepeatCase{"DefaultOverwriting", DrawMode::Default, false, 1},
                                           RepeatCase{"DefaultAdditive", DrawMode::Default, true, 3},
                                           RepeatCase{"PatternOverwriting", DrawMode::Pattern, false, 1},
                                           RepeatCase{"CustomBrushOverwriting", DrawMode::CustomBrush, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SinglePointerDriver, StampsAreMoreThanOneBrushWidthApartAndOnlyTheyAreRecorded) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.SetBitmapBrush(driver_test::DiscBrush(64, {200, 30, 30, 255}), BrushProperties::Default, true, true, kBlue,
                   false, true, nullptr);
  p.drawMode = DrawMode::Stamp;
  s.Arm();
  s.Drag(DriverScene::Path({20, 128}, {240, 128}, 11));  // 20 px a frame
  ASSERT_TRUE(p.drawUndoStep);
  EXPECT_EQ(p.drawUndoStep->type, 3);
  EXPECT_EQ(s.OpenCalls(), (std::vector<std::string>{"DrawCustomBrush2 20,128", "DrawCustomBrush2 100,128",
                                                     "DrawCustomBrush2 180,128"}));
  EXPECT_EQ(p.drawUndoStep->drawCoordinates, (std::vector<Vector2>{{20, 128}, {100, 128}, {180, 128}}));
  s.Up({240, 128});
  s.Frame();

  // The next stroke starts 30 px from the last stamp: its first stamp waits until it is 70 px away.
  s.Arm();
  s.Drag(DriverScene::Path({150, 128}, {90, 128}, 3));
  EXPECT_EQ(s.OpenCalls(), (std::vector<std::string>{"DrawCustomBrush2 110,128"}));
}

TEST(SinglePointerDriver, LeavingTheCanvasRestartsTheStrokeWhereThePointerComesBack) {
  DriverScene s;
  DiscBrush(*s.paint, 24, true);  // additive: the re-entry position is stamped although it is its own "previous"
  s.Arm();
  s.Drag({{200, 100}, {250, 100}, {300, 100}, {240, 150}});
  EXPECT_EQ(s.OpenCalls(), (std::vector<std::string>{"DrawCircle 200,100", "DrawCircle 250,100",
                                                     "DrawLine 200,100>250,100", "DrawCircle 240,150"}));
  EXPECT_FALSE(s.paint->wentOutside);
}

TEST(SinglePointerDriver, ReleaseHandsTheStrokeOverAndWaitsForTheNextEnable) {
  DriverScene s;
  DiscBrush(*s.paint, 5, false);
  s.Arm();
  s.Stroke({{60, 100}, {70, 100}});
  EXPECT_EQ(s.undo->StepCount(), 1u);
  EXPECT_FALSE(s.paint->drawUndoStep);
  EXPECT_FALSE(s.paint->drawEnabled);
  EXPECT_FALSE(s.paint->drawIntended);

  const Tinctor::Bytes before = s.paint->pixels;
  s.paint->drawIntended = true;  // without drawEnabled the per-frame step does nothing
  s.Stroke({{180, 180}, {190, 180}});
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, before, kSize));
  EXPECT_EQ(s.undo->StepCount(), 1u);
}

// A quick flick: the last move arrives in the frame of the release. The stroke still ends where the pointer
// lifted, for the mouse and for a finger, and the release's position is part of the handed-over step.
TEST(SinglePointerDriver, MoveInTheFrameOfTheReleasePaintsUpToTheReleasePosition) {
  for (int finger : {-1, 0}) {
    SCOPED_TRACE(finger);
    DriverScene s;
    DiscBrush(*s.paint, 4, false);
    s.Arm();
    s.Drag({{60, 100}, {80, 100}}, finger);
    s.Move({150, 100}, finger);
    s.Up({150, 100}, finger);
    s.Frame();
    ASSERT_EQ(s.undo->StepCount(), 1u);
    for (int x : {80, 115, 150}) EXPECT_EQ(s.At(x, 100), (Color32{0, 0, 255, 255})) << x;
    EXPECT_NE(s.At(156, 100), (Color32{0, 0, 255, 255}));
  }
}

TEST(SinglePointerDriver, WhileDrawingIsDisabledTheFrameNeitherDrawsNorUploads) {
  DriverScene s;
  DiscBrush(*s.paint, 5, false);
  s.paint->drawIntended = true;
  s.paint->textureNeedsUpdate = true;
  s.Drag({{60, 100}, {80, 100}});
  EXPECT_TRUE(s.paint->textureNeedsUpdate);
  EXPECT_TRUE(s.OpenCalls().empty());
}

// The lock area is captured from the pressed pixel only when the paint screen has already confirmed the press.
TEST(SinglePointerDriver, LockAreaIsCapturedAtPressOnlyWhenDrawingIsAlreadyIntended) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  DiscBrush(p, 8, false);
  p.useLockArea = true;
  const Color32 blue{0, 0, 255, 255}, white{255, 255, 255, 255};

  // Confirmed at press, right of the line: the stroke crossing the line paints only the right side.
  s.Arm();
  s.Stroke(DriverScene::Path({140, 100}, {110, 100}, 3));
  EXPECT_EQ(paint_test::Describe(s.At(135, 100)), paint_test::Describe(blue));
  EXPECT_EQ(paint_test::Describe(s.At(115, 100)), paint_test::Describe(white));

  // Confirmed a frame after the press, left of the line: the lock mask from before still rules.
  s.paint->drawEnabled = true;
  s.Drag({{110, 120}});
  s.paint->drawIntended = true;
  for (const Vector2& q : DriverScene::Path({115, 120}, {145, 120}, 3)) {
    s.Move(q);
    s.Frame();
  }
  EXPECT_EQ(paint_test::Describe(s.At(112, 120)), paint_test::Describe(white));
  EXPECT_EQ(paint_test::Describe(s.At(140, 120)), paint_test::Describe(blue));
  const std::vector<std::string> calls = s.OpenCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], "DrawLine 110,120>115,120") << "connected from the press, not from the previous stroke";
}

struct LockQuery {
  const char* name;
  Vector2 screen;
  bool inside;
};

class LockQueryCase : public ::testing::TestWithParam<LockQuery> {};

TEST_P(LockQueryCase, ReportsLockedPixelsUnderTheScreenPosition) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.lockMaskPixels.assign(p.pixels.size(), 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (x < 50) p.lockMaskPixels[4 * (static_cast<std::size_t>(y) * kSize + x)] = 1;
  EXPECT_EQ(p.IsRaycastInsideMask({GetParam().screen.x, GetParam().screen.y, 0}), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Positions, LockQueryCase,
                         ::testing::Values(LockQuery{"Locked", {20.5f, 30}, true},
                                           LockQuery{"NotLocked", {60, 30}, false},
                                           LockQuery{"OffTheCanvas", {300, 30}, false},
                                           // The top edge is row 256: its byte index lies past the buffer.
                                           LockQuery{"TopEdge", {20, 256}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SinglePointerDriver, FillTapOnALineOfTheMaskFillsNothingAndStaysArmed) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.SetFloodFIllBrush(kBlue, false);
  p.useMaskLayerOnly = true;
  const Tinctor::Bytes before = p.pixels;
  s.Arm();
  s.Stroke({{128.5f, 200}});
  p.Tap({128.5f, 200});  // the paint screen's pointer-up handler hands the release over
  EXPECT_TRUE(paint_test::SameCanvas(p.pixels, before, kSize));
  EXPECT_TRUE(p.drawIntended);
  EXPECT_TRUE(p.drawEnabled);
  EXPECT_EQ(s.undo->StepCount(), 0u);

  s.Stroke({{60, 200}});
  p.Tap({60, 200});
  EXPECT_EQ(paint_test::Describe(s.At(10, 250)), paint_test::Describe({0, 0, 255, 255}));
  EXPECT_EQ(paint_test::Describe(s.At(200, 250)), paint_test::Describe({255, 255, 255, 255}));
  auto raw = p.tex->GetRawTextureData();
  EXPECT_TRUE(paint_test::SameCanvas(Tinctor::Bytes(raw.begin(), raw.end()), p.pixels, kSize)) << "uploaded at once";
  EXPECT_FALSE(p.drawIntended);
  EXPECT_FALSE(p.drawEnabled);
  EXPECT_EQ(s.undo->StepCount(), 1u);
}

// Unknown modes are named, or numbered when they have no name.
TEST(SinglePointerDriver, UnknownDrawModesAreLoggedAndDrawNothing) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  const Tinctor::Bytes before = p.pixels;
  LogCapture log;

  p.drawMode = static_cast<DrawMode>(7);
  s.Arm();
  s.Drag({{100, 100}});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "TNC: Unknown drawing mode:7"));
  EXPECT_TRUE(paint_test::SameCanvas(p.pixels, before, kSize));
}

// The line brush: segments at least brushSize long, each repainting the one before (edge first, core on top).
TEST(LineDriver, DrawsWidenedSegmentsAndRestoresTheSizeAtRelease) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.SetLineBrush(10, 4, kBlue, driver_test::TileTexture(8, 5), driver_test::DiscBrush(8, {90, 40, 0, 255}));
  s.Arm();
  s.Drag({{50, 100}});
  EXPECT_EQ(p.brushSize, 14);
  s.Move({60, 100});  // 10 < 14: too short
  s.Frame();
  s.Move({70.5f, 100});
  s.Frame();
  s.Up({75, 100});
  s.Frame();
  const std::vector<std::string> expected{
      // press: edge disc and core disc
      "BitmapPatternCircle 50,100 size 18 edge", "DrawPatternCircle 50,100",
      // held: the new segment 50 > 70.5 with the previous one (still 50 > 50) painted again
      "BitmapPatternCircle 70,100 size 18 edge", "DrawLineBrush 50,100>70.5,100 size 36 edge",
      "DrawLineBrush 50,100>50,100 size 36 edge", "DrawLineBrush 50,100>50,100 size 28 core",
      "DrawPatternCircle 50,100", "DrawLineBrush 50,100>70.5,100 size 28 core", "DrawPatternCircle 70,100",
      // release
      "BitmapPatternCircle 75,100 size 18 edge", "DrawLineBrush 70.5,100>70.5,100 size 28 core",
      "DrawPatternCircle 70,100", "DrawPatternCircle 75,100"};
  EXPECT_EQ(s.undo->StepCount(), 1u);
  EXPECT_EQ(p.brushSize, 10);
  // The handed-over step is gone from the engine; the same stroke again shows its calls before the release.
  s.Arm();
  s.Drag({{50, 100}, {60, 100}, {70.5f, 100}});
  const std::vector<std::string> held(expected.begin(), expected.begin() + 9);
  EXPECT_EQ(s.OpenCalls(), held);
  s.Up({75, 100});
  ASSERT_TRUE(p.drawUndoStep);
  const auto step = p.drawUndoStep;
  s.Frame();
  EXPECT_EQ(driver_test::Calls(step->recording), expected);
  EXPECT_EQ(step->type, 4);
  EXPECT_EQ(step->brushSize, 14) << "the step keeps the widened size";
  EXPECT_EQ(step->drawCoordinates, (std::vector<Vector2>{{70.5f, 100}, {75, 100}}));
}

TEST(LineDriver, StrokeReleasedOffTheCanvasIsNotHandedOverAndTheSizeComesBack) {
  DriverScene s;
  Tinctor::Tinctor& p = *s.paint;
  p.SetLineBrush(10, 4, kBlue, nullptr, driver_test::DiscBrush(8, {90, 40, 0, 255}));
  s.Arm();
  s.Stroke({{200, 100}, {230, 100}, {300, 100}});
  EXPECT_EQ(p.brushSize, 10);
  EXPECT_EQ(s.undo->StepCount(), 0u);
  EXPECT_TRUE(p.wentOutside);
  EXPECT_TRUE(p.drawEnabled) << "the line driver never clears drawEnabled";

  // Presses and releases off the canvas (menu taps while drawing stays enabled) leave the size alone.
  for (int i = 0; i < 3; ++i) s.Stroke({{600, 600}});
  EXPECT_EQ(p.brushSize, 10);
}

}  // namespace
