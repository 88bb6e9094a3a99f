// Replay of steps that carry no recording (made without the recording path): they are redrawn from their
// positions by the table of step types. The expected pictures come from calling the tools in the stated order.
#include <gtest/gtest.h>

#include <functional>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {

using engine::Color32;
using engine::Vector2;
using ::Tinctor::BrushProperties;
using Paint = ::Tinctor::Tinctor;
using ::Tinctor::UStep;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;
using V = ::Tinctor::Tools::VectorBrushesTools;
using B = ::Tinctor::Tools::BitmapBrushesTools;

std::shared_ptr<engine::Texture2D> Brush(int n, Color32 c) {
  // The first column is transparent, which makes the brush lopsided: a mirrored or shifted stamp
  // differs from the right one.
  return undo_test::MakeTexture(n, n, [=](int x, int) { return Color32{c.r, c.g, c.b, x == 0 ? std::uint8_t{0} : c.a}; });
}

void Configure(Paint& e) {
  e.SetBitmapBrush(Brush(4, {250, 10, 10, 255}), BrushProperties::Default, false, true, {0.1f, 0.8f, 0.3f, 1}, false,
                   false, undo_test::MakeTexture(4, 4, [](int x, int y) {
                     return Color32{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 200, 255};
                   }));
  e.brushSize = 3;
  e.lineEdgeSize = 1;
}

// Replays `step` from the base picture (it is the only step before a dot that gets undone) and compares with
// the base picture drawn on by `expected`.
void ExpectReplay(const std::function<void(Paint&, UStep&)>& make, const std::function<void(Paint&)>& expected) {
  engine::LogCapture quiet;
  // The reference scene has undo off and is drawn by hand. The other makes no snapshot within 100
  // steps, so its undo replays from the base picture.
  UndoScene s(40, 32, 100), ref(40, 32, 100, false);
  Configure(*s.paint);
  Configure(*ref.paint);
  auto step = std::make_shared<UStep>();
  // This runs before the settings are copied into the step, because some cases change the engine
  // here, for example its draw mode, and the step has to carry that change.
  make(*s.paint, *step);
  step->SetStepPropertiesFromEngine(*s.paint);
  // The step is added without ever being painted. Whatever it shows after the dot is undone was
  // therefore drawn by replay alone.
  s.undo->AddStep(step);
  s.Dot(3);
  s.undo->UndoLastStep();
  // The expected calls read their brush and colours from the engine, so the reference first takes
  // over the settings the step carries.
  step->SetPropertiesFromStep(*ref.paint);
  expected(*ref.paint);
  EXPECT_TRUE(SameCanvas(s.paint->pixels, ref.paint->pixels, 40));
}

TEST(UndoReplay, VectorStrokeStampsTruncatedPointsWithoutSegments) {
  ExpectReplay(
      [](Paint& e, UStep& s) {
        e.SetVectorBrush(::Tinctor::VectorBrush::Circle, 3, 3, {0.9f, 0.1f, 0.9f, 1}, nullptr, false, true, false, false);
        s.type = 1;
        // The second point becomes (12, 10); rounding would give 13. Two separate discs are
        // expected, with no line between them.
        s.drawCoordinates = {{10, 10}, {12.7f, 10.2f}};
      },
      [](Paint& e) {
        V::DrawCircle(10, 10, e);
        V::DrawCircle(12, 10, e);
      });
}

TEST(UndoReplay, BitmapStrokeJoinsItsStamps) {
  const std::vector<Vector2> p{{5.5f, 5.5f}, {14.2f, 8.9f}, {25.1f, 20.7f}};
  ExpectReplay(
      [&](Paint&, UStep& s) {
        s.type = 0;
        s.drawCoordinates = p;
      },
      [&](Paint& e) {
        // The first point has nothing to join to, so it is only stamped. Each later one is stamped
        // first and then joined to the point before it, and the lines too run between truncated
        // points: (14.2, 8.9) counts as (14, 8).
        B::DrawCustomBrush2(5, 5, e);
        B::DrawCustomBrush2(14, 8, e);
        B::DrawLineWithBrush({5, 5}, {14, 8}, e);
        B::DrawCustomBrush2(25, 20, e);
        B::DrawLineWithBrush({14, 8}, {25, 20}, e);
      });
}

TEST(UndoReplay, FillStepFillsEachSeedInOrder) {
  ExpectReplay(
      [](Paint& e, UStep& s) {
        e.SetFloodFIllBrush({0.2f, 0.2f, 0.9f, 1}, false);
        s.type = 2;
        // The seeds truncate to (3, 3) and (30, 25). The second fill works on the canvas the first
        // has changed, so swapping them could give another picture.
        s.drawCoordinates = {{3.7f, 3.2f}, {30.5f, 25.5f}};
      },
      [](Paint& e) {
        ::Tinctor::Tools::FloodFillTools::FloodFill(3, 3, e);
        ::Tinctor::Tools::FloodFillTools::FloodFill(30, 25, e);
      });
}

TEST(UndoReplay, StampStepIsJoinedByStampLines) {
  ExpectReplay(
      [](Paint& e, UStep& s) {
        // Set while the step is being made, so that the copied settings hold the stamp mode. The
        // points are then joined by DrawStampLineWithBrush and not by the DrawLineWithBrush of a
        // type 0 step.
        e.drawMode = ::Tinctor::DrawMode::Stamp;
        s.type = 3;
        s.drawCoordinates = {{3, 3}, {30.9f, 12.2f}};
      },
      [](Paint& e) {
        B::DrawCustomBrush2(3, 3, e);
        B::DrawCustomBrush2(30, 12, e);
        B::DrawStampLineWithBrush({3, 3}, {30, 12}, e);
      });
}

TEST(UndoReplay, PlainLineOfOnePointIsOneDisc) {
  ExpectReplay(
      [](Paint&, UStep& s) {
        s.type = 4;
        // A single point makes no segment; it becomes one disc at (8, 9).
        s.drawCoordinates = {{8.5f, 9.5f}};
      },
      [](Paint& e) { V::DrawCircle(8, 9, e); });
}

TEST(UndoReplay, PatternLineWithEdgeDrawsEdgesBeforeEachCore) {
  const std::vector<Vector2> p{{4.5f, 4.5f}, {16.2f, 9.7f}, {28.9f, 20.1f}};
  ExpectReplay(
      [&](Paint& e, UStep& s) {
        e.isPatternLine = true;
        s.type = 4;
        s.drawCoordinates = p;
      },
      [&](Paint& e) {
        // Discs take truncated positions, but lines get the points as they are. With three points,
        // both edge segments come first and then the core of the first segment, because the 8 wide
        // edge of the second overlaps the first around (16, 9) and would cover a core drawn
        // earlier.
        const int edge = e.brushSize + e.lineEdgeSize;
        B::DrawPatternCircle(4, 4, e.customBrushBytes, edge, e);
        V::DrawPatternCircle(4, 4, e);
        B::DrawPatternCircle(16, 9, e.customBrushBytes, edge, e);
        B::DrawLineBrush(p[0], p[1], 2 * edge, true, e.customBrushBytes, e);
        B::DrawPatternCircle(28, 20, e.customBrushBytes, edge, e);
        B::DrawLineBrush(p[1], p[2], 2 * edge, true, e.customBrushBytes, e);
        B::DrawLineBrush(p[0], p[1], 2 * edge, true, e.customBrushBytes, e);
        B::DrawLineBrush(p[0], p[1], 2 * e.brushSize, true, e.patternBrushBytes, e);
        V::DrawPatternCircle(4, 4, e);
      });
}

TEST(UndoReplay, MultiTouchLineDrawsEachFingerInTurn) {
  const std::vector<Vector2> p{{4.5f, 4.5f}, {30, 5}, {12.5f, 8.5f}, {33, 15}};
  ExpectReplay(
      [&](Paint& e, UStep& s) {
        e.multitouchEnabled = true;
        s.type = 4;
        s.drawCoordinates = p;
        // Each entry pairs a finger with indices into drawCoordinates: finger 0 owns points 0 and
        // 2, finger 3 owns points 1 and 3, and finger 5 has none and draws nothing. Joining the
        // points in list order would wrongly link the two fingers.
        s.touchCoordinates = {{0, {0, 2}}, {3, {1, 3}}, {5, {}}};
      },
      [&](Paint& e) {
        V::DrawCircle(4, 4, e);
        B::DrawLineBrush(p[0], p[2], 2 * e.brushSize, false, e.patternBrushBytes, e);
        V::DrawCircle(12, 8, e);
        V::DrawCircle(30, 5, e);
        B::DrawLineBrush(p[1], p[3], 2 * e.brushSize, false, e.patternBrushBytes, e);
        V::DrawCircle(33, 15, e);
      });
}

TEST(UndoReplay, UndoGivesTheEngineBackItsToolAndDecodedBrush) {
  engine::LogCapture quiet;
  UndoScene s(40, 32, 100);
  auto& e = *s.paint;
  Configure(e);
  // A step drawn with another brush, in another mode.
  auto other = std::make_shared<UStep>();
  e.SetBitmapBrush(Brush(6, {0, 0, 250, 255}), BrushProperties::Simple, true, false, {1, 1, 0, 1}, false, true,
                   nullptr);
  other->SetStepPropertiesFromEngine(e);
  other->type = 0;
  other->drawCoordinates = {{6, 6}, {20, 20}};
  s.undo->AddStep(other);
  // This builds a new 4 pixel brush, so the engine's brush differs from the 6 pixel one of the
  // step. Replaying that step has to load the other brush for a while.
  Configure(e);
  s.Dot(2);
  e.drawMode = ::Tinctor::DrawMode::Stamp;
  // Taken just before the undo, after the last change of mode. The texture is compared as an
  // object and the decoded bytes by content, because putting back the one without the other would
  // make the next stroke paint with the wrong image.
  const Bytes brushBytes = e.customBrushBytes, patternBytes = e.patternBrushBytes;
  const auto settings = e.settings();
  const auto brush = e.customBrush;
  s.undo->UndoLastStep();
  EXPECT_EQ(e.customBrush, brush);
  EXPECT_EQ(e.customBrushBytes, brushBytes);
  EXPECT_EQ(e.patternBrushBytes, patternBytes);
  EXPECT_TRUE(e.settings() == settings);
  EXPECT_EQ(e.drawMode, ::Tinctor::DrawMode::Stamp);
}

TEST(UndoReplay, AStepOfTheEnginesOwnBrushIsNotDecodedAgain) {
  engine::LogCapture quiet;
  UndoScene s(40, 32, 100), ref(40, 32, 100, false);
  Configure(*s.paint);
  Configure(*ref.paint);
  auto step = std::make_shared<UStep>();
  step->SetStepPropertiesFromEngine(*s.paint);
  step->type = 0;
  step->drawCoordinates = {{10, 10}};
  s.undo->AddStep(step);
  // The image changes under the same texture object: only a fresh decode would see it.
  s.paint->customBrush->SetPixels32(std::vector<Color32>(16, Color32{1, 2, 3, 255}));
  s.Dot(2);
  s.undo->UndoLastStep();
  B::DrawCustomBrush2(10, 10, *ref.paint);
  EXPECT_TRUE(SameCanvas(s.paint->pixels, ref.paint->pixels, 40));
}

TEST(UndoReplay, RedoDrawsAStampStepAgain) {
  engine::LogCapture log;
  UndoScene s(40, 32, 100);
  Configure(*s.paint);
  auto step = std::make_shared<UStep>();
  step->SetStepPropertiesFromEngine(*s.paint);
  step->type = 3;
  step->drawCoordinates = {{3, 3}, {30.9f, 12.2f}};
  s.undo->AddStep(step);
  s.Dot(2);
  s.undo->UndoLastStep();
  // The step was never painted live, so its replayed picture serves as the reference. The next
  // undo removes the step, and redo must draw it the same way again.
  const Bytes withStamps = s.paint->pixels;
  s.undo->UndoLastStep();
  s.undo->RedoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, withStamps, 40));
}

TEST(UndoReplay, RedoOfADefaultBitmapStepLogsItsMode) {
  engine::LogCapture log;
  UndoScene s(40, 32, 100);
  Configure(*s.paint);
  s.Stroke(0, [&] { ::Tinctor::Record::DrawCustomBrush2(8, 8, *s.paint); });
  const Bytes after = s.paint->pixels;
  s.undo->UndoLastStep();
  s.undo->RedoLastStep();
  // The capture covers the whole test, so this asks only that the message appears somewhere in it.
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "DEF-R MODE"));
  EXPECT_TRUE(SameCanvas(s.paint->pixels, after, 40));
}

}  // namespace
