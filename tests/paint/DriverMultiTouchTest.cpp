// The multi-touch driver, driven by scripted finger frames through the real canvas ray cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "engine/core/Log.h"

namespace {

using driver_test::DriverScene;
using driver_test::kSize;
using engine::LogCapture;
using engine::Vector2;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;
using Strings = std::vector<std::string>;

// Each test picks a brush, scripts Down, Move and Up per finger, and calls Frame to let the driver
// work on what was scripted. The results are read from the open step in paint->drawUndoStep: its
// type, its positions and, through OpenCalls, the drawing calls it recorded. That step stays open
// while the fingers draw and goes to undo when one lifts, so calls and coordinates have to be
// checked before the Up frame, and StepCount after it.
const engine::Color kBlue{0, 0, 1, 1};

struct TouchScene : DriverScene {
  explicit TouchScene(bool withUndo = true) : DriverScene(withUndo) {
    paint->multitouchEnabled = true;
    Arm();
  }
  void Disc(int radius) {
    paint->SetVectorBrush(VectorBrush::Circle, radius, radius, kBlue, nullptr, true, true, false, true);
  }
  // The line is 10 wide with an edge of 4, so with undo on brushSize reads 14 during a gesture.
  void Line(bool undoOn = true) {
    paint->undoEnabled = undoOn;
    paint->SetLineBrush(10, 4, kBlue, nullptr, driver_test::DiscBrush(8, {90, 40, 0, 255}));
  }
};

TEST(MultiTouchDriver, TwoFingersDrawTwoStrokesInOneStepWithInterleavedPositions) {
  TouchScene s;
  s.Disc(5);
  s.Down({50, 50}, 0);
  s.Down({200, 200}, 1);
  s.Frame();
  for (float dx : {3.0f, 6.0f}) {
    s.Move({50 + dx, 50}, 0);
    s.Move({200 + dx, 200}, 1);
    s.Frame();
  }
  ASSERT_TRUE(s.paint->drawUndoStep);
  EXPECT_EQ(s.paint->drawUndoStep->type, 1);
  EXPECT_EQ(s.OpenCalls(), (Strings{"DrawCircle 50,50", "DrawCircle 200,200", "DrawCircle 53,50", "DrawCircle 203,200",
                                    "DrawCircle 56,50", "DrawCircle 206,200"}));
  EXPECT_EQ(s.paint->drawUndoStep->drawCoordinates,
            (std::vector<Vector2>{{50, 50}, {200, 200}, {53, 50}, {203, 200}, {56, 50}, {206, 200}}));

  // The first finger to lift ends the step; the finger left on the screen starts the next at its next move.
  s.Up({56, 50}, 0);
  // Finger 1 is still down but has not moved in this frame, so no new step is opened yet.
  s.Frame();
  EXPECT_EQ(s.undo->StepCount(), 1u);
  EXPECT_FALSE(s.paint->drawUndoStep);
  s.Move({209, 200}, 1);
  s.Frame();
  EXPECT_EQ(s.OpenCalls(), (Strings{"DrawCircle 209,200"}));
  s.Up({209, 200}, 1);
  s.Frame();
  EXPECT_EQ(s.undo->StepCount(), 2u);
}

TEST(MultiTouchDriver, StampModeDrawsNothingButStillRecordsABitmapStep) {
  TouchScene s;
  s.paint->SetBitmapBrush(driver_test::DiscBrush(16, {200, 30, 30, 255}), BrushProperties::Default, true, true, kBlue,
                          false, true, nullptr);
  s.paint->drawMode = DrawMode::Stamp;
  const Tinctor::Bytes before = s.paint->pixels;
  s.Drag(DriverScene::Path({40, 100}, {200, 100}, 4), 2);
  ASSERT_TRUE(s.paint->drawUndoStep);
  // The single-pointer driver files the same draw mode as type 3 and does stamp. Here the five
  // positions of the path (40, 80, 120, 160, 200) are kept although no call is recorded.
  EXPECT_EQ(s.paint->drawUndoStep->type, 0);
  EXPECT_EQ(s.paint->drawUndoStep->drawCoordinates.size(), 5u);
  EXPECT_TRUE(s.OpenCalls().empty());
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, before, kSize));
}

TEST(MultiTouchDriver, FastFingerIsStampedTwiceAtItsNewPositionAndNotJoined) {
  TouchScene s;
  s.Disc(24);
  s.Drag({{50, 100}, {90, 100}}, 0);
  // The single-pointer driver would join such a jump with a DrawLine. The 3 px moves with the
  // radius 5 disc above give one stamp each, this 40 px move gives two.
  EXPECT_EQ(s.OpenCalls(), (Strings{"DrawCircle 50,100", "DrawCircle 90,100", "DrawCircle 90,100"}));
}

TEST(MultiTouchDriver, CatchUpFillNeverUsesTheAutomaticMaskFill) {
  TouchScene s;
  s.paint->SetFloodFIllBrush(kBlue, false);
  s.paint->useSmartFloodFill = true;
  s.paint->useLockArea = true;
  s.Drag({{60, 200}, {100, 200}}, 0);
  // The lock mask is built once, where the finger begins. The 40 px jump then fills twice at
  // 100,200: first the regular smart fill, then the catch-up as a plain FloodFill, although
  // useSmartFloodFill is on.
  EXPECT_EQ(s.OpenCalls(), (Strings{"CreateAreaLockMask 60,200", "FloodFillAutoMaskWithThreshold 60,200",
                                    "FloodFillAutoMaskWithThreshold 100,200", "FloodFill 100,200"}));
  EXPECT_EQ(s.paint->drawUndoStep->type, 2);
}

TEST(MultiTouchDriver, FingerBeginningOffTheCanvasEndsTheFrameForTheFingersAfterIt) {
  TouchScene s;
  s.Disc(5);
  s.Drag({{50, 50}}, 0);
  s.Move({53, 50}, 0);
  s.Down({300, 300}, 1);  // off the canvas, listed before finger 2
  s.Down({100, 200}, 2);
  s.Frame();
  // Finger 0 comes before the outside finger, so its move to 53,50 is painted. Finger 2 begins on
  // the canvas but gets no stamp, because the frame ended at finger 1.
  EXPECT_EQ(s.OpenCalls(), (Strings{"DrawCircle 50,50", "DrawCircle 53,50"}));
  EXPECT_TRUE(s.paint->wentOutside);
}

TEST(MultiTouchDriver, FingerIdsBeyondTheSlotsAreIgnoredWithOneWarning) {
  TouchScene s;
  s.Disc(5);
  LogCapture log;
  s.Down({100, 100}, 25);
  s.Down({50, 50}, 0);
  s.Frame();
  s.Move({110, 100}, 25);
  s.Move({53, 50}, 0);
  s.Frame();
  // Finger 25 went down first, yet finger 0 paints in both frames: an id without a slot skips that
  // finger only, unlike a start off the canvas, which ends the frame.
  EXPECT_EQ(s.OpenCalls(), (Strings{"DrawCircle 50,50", "DrawCircle 53,50"}));
  EXPECT_EQ(log.Count("TNC: finger id 25"), 1);
}

TEST(MultiTouchDriver, LineGestureFilesEachPositionUnderItsFinger) {
  TouchScene s;
  s.Line();
  s.Down({50, 50}, 0);
  s.Down({50, 200}, 3);
  s.Frame();
  s.Move({70, 50}, 0);
  s.Frame();
  s.Move({70, 200}, 3);
  s.Move({90, 50}, 0);
  s.Frame();
  ASSERT_TRUE(s.paint->drawUndoStep);
  const Tinctor::UStep& step = *s.paint->drawUndoStep;
  EXPECT_EQ(step.type, 4);
  ASSERT_EQ(step.touchCoordinates.size(), 2u);
  EXPECT_EQ(step.touchCoordinates[0].fingerId, 0);
  // The indexes count positions across the whole step. Frame one gives 0 to finger 0 and 1 to
  // finger 3; frame two gives 2 to finger 0, while the resting finger 3 adds nothing. In frame
  // three finger 3's move is scripted first, but finger 0 still gets 3 and finger 3 gets 4.
  EXPECT_EQ(step.touchCoordinates[0].coordinatesIndex, (std::vector<std::int32_t>{0, 2, 3}));
  EXPECT_EQ(step.touchCoordinates[1].fingerId, 3);
  EXPECT_EQ(step.touchCoordinates[1].coordinatesIndex, (std::vector<std::int32_t>{1, 4}));
}

TEST(MultiTouchDriver, LineIsWidenedForTheGestureAndRestoredInTheFirstFrameWithoutTouches) {
  TouchScene s;
  s.Line();
  s.Drag({{50, 50}, {80, 50}}, 0);
  EXPECT_EQ(s.paint->brushSize, 14);
  EXPECT_EQ(s.paint->drawUndoStep->brushSize, 14);
  s.Up({80, 50}, 0);
  s.Frame();
  EXPECT_EQ(s.paint->brushSize, 14) << "the lifting finger is still reported in its last frame";
  s.Frame();
  EXPECT_EQ(s.paint->brushSize, 10);
}

// A finger that begins after another has lifted opens a new step while the widening is still in effect: the
// gesture must not widen twice, or brushSize would come back larger than it was set.
TEST(MultiTouchDriver, OverlappingFingersWidenTheLineOnce) {
  TouchScene s;
  s.Line();
  s.Drag({{50, 50}}, 0);
  s.Drag({{50, 200}}, 1);
  s.Up({50, 50}, 0);
  s.Frame();
  s.Drag({{150, 100}}, 2);
  // Finger 0's lift closed the first step while finger 1 stayed down, so finger 2 opened another.
  // Widening again would give 18.
  EXPECT_EQ(s.paint->brushSize, 14);
  s.Up({50, 200}, 1);
  s.Up({150, 100}, 2);
  // This frame still reports both lifting fingers; the next one has no touches and restores the
  // size.
  s.Frame();
  s.Frame();
  EXPECT_EQ(s.paint->brushSize, 10);
}

// Without undo nothing widens the line, so nothing may narrow it: the set size stays (it is not replaced by a
// stale saved size).
TEST(MultiTouchDriver, LineWithoutUndoKeepsItsSetSize) {
  TouchScene s;
  s.Line(false);
  s.Stroke({{50, 50}, {80, 50}}, 0);
  // The extra frame has no touches, which is where a widened line would be narrowed again.
  s.Frame();
  EXPECT_EQ(s.paint->brushSize, 10);
}

}  // namespace
