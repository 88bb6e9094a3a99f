// Every kind of stroke the drivers make, played through the input, is undone and redone exactly: undo gives back
// the picture before it (also when it is replayed under a later step's undo), redo the picture after it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DriverFixture.h"

namespace {

using driver_test::DriverScene;
using driver_test::kSize;
using engine::Vector2;
using Tinctor::Bytes;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;

// Each stroke kind pairs a name with a function that selects a brush and plays its input on a
// scene. The one parameterized test plays that function between two dots and keeps a copy of the
// pixels at each stage. Undo and redo then walk back and forth through those stages and are
// compared with the copies. This works only if a kind leaves exactly one finished step behind and
// no finger down.
const engine::Color kGreen{0.1f, 0.7f, 0.2f, 1};

// A small overwriting red disc tapped with the mouse: a step of its own before and after the stroke under test.
void Dot(DriverScene& s, Vector2 at) {
  Tinctor::Tinctor& p = *s.paint;
  // The multi-touch kinds leave this flag on; clearing it makes the closing dot a plain mouse
  // stroke like the opening one.
  p.multitouchEnabled = false;
  p.SetVectorBrush(VectorBrush::Circle, 6, 6, {1, 0, 0, 1}, nullptr, false, true, false, true);
  s.Arm();
  s.Stroke({at});
}

// Eight steps of 20 px, so nine positions from x 40 to x 200. That is more than half the size of
// the small discs used below, so their stamps get connecting lines as well.
std::vector<Vector2> Across() { return DriverScene::Path({40, 150}, {200, 150}, 8); }  // crosses the black line

// A fill is handed over by paint->Tap, which stands for the paint screen's pointer-up handler and
// therefore comes after the frames with the press and the release.
void Tap(DriverScene& s, Vector2 at) {
  s.Arm();
  s.Stroke({at});
  s.paint->Tap(at);
}

// Two fingers drawing at once, the second starting a frame later.
void TwoFingers(DriverScene& s) {
  s.paint->multitouchEnabled = true;
  s.Arm();
  s.Down({40, 150}, 0);
  s.Frame();
  s.Down({60, 30}, 1);
  for (int i = 1; i <= 5; ++i) {
    s.Move({40.0f + 30 * i, 150.5f}, 0);
    // Finger 1 goes down in the first round's frame, so its moves start in the second: 110, 135,
    // 160, 185. Finger 0 moves in all five, from 70 to 190.
    if (i > 1) s.Move({60.0f + 25 * i, 30}, 1);
    s.Frame();
  }
  // Both fingers lift in the same frame. If one stayed down and moved on, it would start another
  // step, and the test expects one per stroke.
  s.Up({190, 150.5f}, 0);
  s.Up({185, 30}, 1);
  s.Frame();
  // The first frame without touches, in which a widened line gets its set size back before the
  // closing dot is drawn.
  s.Frame();
}

void Bitmap(DriverScene& s, BrushProperties mode, bool locks) {
  s.paint->SetBitmapBrush(driver_test::DiscBrush(12, {200, 40, 90, 255}), mode, true, true, kGreen, locks, true,
                          driver_test::TileTexture(5, 9));
}

struct StrokeKind {
  const char* name;
  std::function<void(DriverScene&)> play;
  // False for a kind that records a step but leaves the pixels as they were.
  bool paints = true;
};

// The opening dot has left its red disc selected, so each kind sets up its own brush before it
// arms and plays.
std::vector<StrokeKind> Kinds() {
  return {
      {"BitmapBrush",
       [](DriverScene& s) {
         Bitmap(s, BrushProperties::Default, false);
         s.Arm();
         s.Stroke(Across());
       }},
      {"BitmapBrushWithPatternColour",
       [](DriverScene& s) {
         Bitmap(s, BrushProperties::Pattern, false);
         s.Arm();
         s.Stroke(Across());
       }},
      {"BitmapBrushLockedToMaskAreaWithThreshold",
       [](DriverScene& s) {
         Bitmap(s, BrushProperties::Default, true);
         s.Arm();
         s.Stroke(Across());
       }},
      {"VectorDiscOverwriting",
       [](DriverScene& s) {
         s.paint->SetVectorBrush(VectorBrush::Circle, 8, 8, kGreen, nullptr, false, true, false, true);
         s.Arm();
         s.Stroke(Across());
       }},
      {"VectorDiscLockedToColourArea",
       [](DriverScene& s) {
         // The lock area is taken at the press, at 40,150, while the path runs on to x 200. A
         // replay must confine its paint to the same area to give the same picture.
         s.paint->SetVectorBrush(VectorBrush::Circle, 8, 8, kGreen, nullptr, true, true, true, true);
         s.Arm();
         s.Stroke(Across());
       }},
      {"VectorRectangle",
       [](DriverScene& s) {
         s.paint->SetVectorBrush(VectorBrush::Rectangular, 6, 10, kGreen, nullptr, false, true, false, true);
         s.Arm();
         s.Stroke(Across());
       }},
      {"PatternDisc",
       [](DriverScene& s) {
         s.paint->SetVectorBrush(VectorBrush::Circle, 8, 8, kGreen, driver_test::TileTexture(6, 2), true, true, false,
                                 true);
         s.paint->drawMode = DrawMode::Pattern;
         s.Arm();
         s.Stroke(Across());
       }},
      {"PatternRectangle",
       [](DriverScene& s) {
         s.paint->SetVectorBrush(VectorBrush::Rectangular, 6, 10, kGreen, driver_test::TileTexture(6, 2), false, true,
                                 false, true);
         s.paint->drawMode = DrawMode::Pattern;
         s.Arm();
         s.Stroke(Across());
       }},
      {"StampSeries",
       [](DriverScene& s) {
         s.paint->SetBitmapBrush(driver_test::DiscBrush(32, {20, 20, 200, 255}), BrushProperties::Default, true, true,
                                 kGreen, false, true, nullptr);
         // Stamps lie more than a brush width apart. With a 32 px brush and 20 px moves, every
         // second position is stamped: 40, 80, 120 and so on.
         s.paint->drawMode = DrawMode::Stamp;
         s.Arm();
         s.Stroke(Across());
       }},
      {"FillTap",
       [](DriverScene& s) {
         s.paint->SetFloodFIllBrush(kGreen, false);
         Tap(s, {60, 200});
       }},
      {"FillTapMaskOnly",
       [](DriverScene& s) {
         s.paint->SetFloodFIllBrush(kGreen, false);
         s.paint->useMaskLayerOnly = true;
         // The tap has to miss the mask's lines: on a line a mask-only fill paints nothing and
         // hands over no step, which would fail the step count.
         Tap(s, {200, 100});
       }},
      {"FillTapThresholdWithLockArea",
       [](DriverScene& s) {
         s.paint->SetFloodFIllBrush(kGreen, true);
         s.paint->useThreshold = true;
         s.paint->paintThreshold = 30;
         Tap(s, {200, 100});
       }},
      {"SmartFillTap",
       [](DriverScene& s) {
         s.paint->SetFloodFIllBrush(kGreen, false);
         s.paint->useSmartFloodFill = true;
         Tap(s, {60, 30});
       }},
      {"PlainLine",
       [](DriverScene& s) {
         s.paint->SetLineBrush(6, 0, kGreen, nullptr, nullptr);
         s.Arm();
         s.Stroke(Across());
       }},
      {"PatternLineWithEdge",
       [](DriverScene& s) {
         // The edge of 3 widens the line from 6 to 9 for the stroke, so a replay has to use the
         // step's size and not the brush's restored one. PlainLine has no edge and keeps its 6.
         s.paint->SetLineBrush(6, 3, kGreen, driver_test::TileTexture(7, 4), driver_test::DiscBrush(8, {90, 40, 0, 255}));
         s.Arm();
         s.Stroke(Across());
       }},
      // The first line is released off the canvas and never handed over; the next stroke's step takes its paint.
      {"LineReleasedOffTheCanvasThenAnother",
       [](DriverScene& s) {
         s.paint->SetLineBrush(6, 3, kGreen, driver_test::TileTexture(7, 4), driver_test::DiscBrush(8, {90, 40, 0, 255}));
         s.Arm();
         s.Stroke(DriverScene::Path({150, 220}, {310, 220}, 8));
         // There is no second Arm, because the line driver leaves drawing enabled. The path before
         // this one left the 256 px canvas at x 270, so only this stroke adds a step.
         s.Stroke(Across());
       }},
      {"MultiTouchDiscs",
       [](DriverScene& s) {
         // These discs are additive: overlapping stamps build up colour, so a replay with a stamp
         // too many or too few can show in the pixels.
         s.paint->SetVectorBrush(VectorBrush::Circle, 5, 5, kGreen, nullptr, true, true, false, true);
         TwoFingers(s);
       }},
      {"MultiTouchPatternLineWithEdge",
       [](DriverScene& s) {
         s.paint->SetLineBrush(6, 3, kGreen, driver_test::TileTexture(7, 4), driver_test::DiscBrush(8, {90, 40, 0, 255}));
         TwoFingers(s);
       }},
      {"MultiTouchFill",
       [](DriverScene& s) {
         s.paint->SetFloodFIllBrush(kGreen, false);
         TwoFingers(s);
       }},
      {"MultiTouchStampDrawsNothing",
       [](DriverScene& s) {
         Bitmap(s, BrushProperties::Default, false);
         s.paint->drawMode = DrawMode::Stamp;
         TwoFingers(s);
       },
       false},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in messages;
// without it the struct would appear as raw bytes.
void PrintTo(const StrokeKind& kind, std::ostream* os) { *os << kind.name; }

class UndoOfEveryStroke : public ::testing::TestWithParam<StrokeKind> {};

TEST_P(UndoOfEveryStroke, UndoAndRedoGiveBackThePicturesAroundIt) {
  DriverScene s;
  Dot(s, {30, 230});
  const Bytes before = s.paint->pixels;
  GetParam().play(s);
  const Bytes after = s.paint->pixels;
  // The opening dot and the stroke. An assertion that stops the test, since with any other count
  // the undo calls below would land on the wrong pictures.
  ASSERT_EQ(s.undo->StepCount(), 2u) << "the stroke is one step";
  EXPECT_EQ(after != before, GetParam().paints);
  Dot(s, {230, 20});
  const Bytes last = s.paint->pixels;

  s.undo->UndoLastStep();  // the stroke is replayed onto the base picture
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, after, kSize)) << "undo of the step after it";
  // Now only the opening dot is left, so the stroke's paint has to vanish without taking the dot
  // along.
  s.undo->UndoLastStep();
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, before, kSize)) << "undo of the stroke";
  s.undo->RedoLastStep();
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, after, kSize)) << "redo of the stroke";
  s.undo->RedoLastStep();
  EXPECT_TRUE(paint_test::SameCanvas(s.paint->pixels, last, kSize)) << "redo of the step after it";
}

// The names become part of the test names, so they must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Strokes, UndoOfEveryStroke, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
