// The recording path: it paints exactly as the tools, and replay repeats what a stroke drew even when the
// engine's switches, brushes, tiles, masks or lock area change afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {

using engine::Color32;
using engine::Vector2;
using Tinctor::BrushProperties;
using Tinctor::Tinctor;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;
namespace Record = ::Tinctor::Record;
namespace Tools = ::Tinctor::Tools;

// Both sums are cut to a byte, so large seeds wrap: seed 99 gives a green of 41 in row 0, since
// 297 - 256 = 41. What matters is that seeds 7, 99 and 150 give tiles of one size with different
// bytes.
std::shared_ptr<engine::Texture2D> Tile(int n, std::uint8_t seed) {
  return undo_test::MakeTexture(n, n, [=](int x, int y) {
    return Color32{static_cast<std::uint8_t>(seed + 40 * x), static_cast<std::uint8_t>(seed * 3 + 50 * y), 120, 255};
  });
}

std::shared_ptr<engine::Texture2D> Disc(int n, Color32 c) {
  return undo_test::MakeTexture(n, n, [=](int x, int y) {
    // Offsets from the centre are doubled to stay whole numbers at even sizes too. For n = 5 a
    // corner has dx = dy = -4 and 32 > 25, so it is transparent, while its neighbour has 4 + 16 =
    // 20 and is opaque. For n = 3 a corner gives 8 <= 9, so that brush is a full square.
    const int dx = 2 * x - (n - 1), dy = 2 * y - (n - 1);
    Color32 out = c;
    out.a = dx * dx + dy * dy <= n * n ? c.a : 0;
    return out;
  });
}

// Settings under which every tool paints something, with the lock area and the black guard in play.
void Configure(Tinctor& e, bool lock) {
  // The texture has to be assigned before ReadCurrentCustomBrush, which takes no argument and
  // decodes the engine's current brush. The tile, by contrast, is handed to its reader directly.
  e.customBrush = Disc(5, {10, 200, 30, 255});
  e.ReadCurrentCustomBrush();
  e.ReadCurrentCustomPattern(Tile(4, 7));
  e.brushSize = 4;
  e.paintColor = {30, 60, 240, 255};
  e.useAdditiveColors = true;
  e.brushAlphaStrength = 0.7f;
  e.canDrawOnBlack = false;
  // One flag turns on both the lock area and painting by the mask layer only. Tests that want the
  // lock area alone set useMaskLayerOnly back to false after this call.
  e.useLockArea = lock;
  e.useMaskLayerOnly = lock;
  e.useThreshold = false;
  e.paintThreshold = 60;
}

// One operation in two forms: through the recording path and straight to the tool. The name is
// also a key: EveryRecordedOperationHasACallInTheTable looks it up by the Code of each entry in
// RecordedOps.def, so it must match that spelling exactly. This is why the five-argument
// DrawPatternCircle is listed as DrawBitmapPatternCircle.
struct ToolCall {
  const char* name;
  std::function<void(Tinctor&)> viaRecord;
  std::function<void(Tinctor&)> direct;
};

std::vector<ToolCall> Calls() {
  // The line ends are fractional, so a recording that rounded or truncated them could draw another
  // line than the tool. The lambdas capture them by value because they outlive this function.
  const Vector2 a{3.5f, 4.2f}, b{17.9f, 9.1f};
  return {
      {"DrawCircle", [](Tinctor& e) { Record::DrawCircle(6, 5, e); },
       [](Tinctor& e) { Tools::VectorBrushesTools::DrawCircle(6, 5, e); }},
      {"DrawPatternCircle", [](Tinctor& e) { Record::DrawPatternCircle(6, 5, e); },
       [](Tinctor& e) { Tools::VectorBrushesTools::DrawPatternCircle(6, 5, e); }},
      {"DrawRectangle", [](Tinctor& e) { Record::DrawRectangle(6, 5, e); },
       [](Tinctor& e) { Tools::VectorBrushesTools::DrawRectangle(6, 5, e); }},
      {"DrawPatternRectangle", [](Tinctor& e) { Record::DrawPatternRectangle(6, 5, e); },
       [](Tinctor& e) { Tools::VectorBrushesTools::DrawPatternRectangle(6, 5, e); }},
      {"DrawLine", [=](Tinctor& e) { Record::DrawLine(a, b, e); },
       [=](Tinctor& e) { Tools::VectorBrushesTools::DrawLine(a, b, e); }},
      {"DrawLineWithPattern", [=](Tinctor& e) { Record::DrawLineWithPattern(a, b, e); },
       [=](Tinctor& e) { Tools::VectorBrushesTools::DrawLineWithPattern(a, b, e); }},
      {"DrawLineWithVectorBrush", [=](Tinctor& e) { Record::DrawLineWithVectorBrush(a, b, e); },
       [=](Tinctor& e) { Tools::VectorBrushesTools::DrawLineWithVectorBrush(a, b, e); }},
      {"DrawCustomBrush2", [](Tinctor& e) { Record::DrawCustomBrush2(6, 5, e); },
       [](Tinctor& e) { Tools::BitmapBrushesTools::DrawCustomBrush2(6, 5, e); }},
      {"DrawLineWithBrush", [=](Tinctor& e) { Record::DrawLineWithBrush(a, b, e); },
       [=](Tinctor& e) { Tools::BitmapBrushesTools::DrawLineWithBrush(a, b, e); }},
      {"DrawStampLineWithBrush", [=](Tinctor& e) { Record::DrawStampLineWithBrush(a, b, e); },
       [=](Tinctor& e) { Tools::BitmapBrushesTools::DrawStampLineWithBrush(a, b, e); }},
      {"DrawBitmapPatternCircle", [](Tinctor& e) { Record::DrawPatternCircle(6, 5, e.customBrushBytes, 5, e); },
       [](Tinctor& e) { Tools::BitmapBrushesTools::DrawPatternCircle(6, 5, e.customBrushBytes, 5, e); }},
      {"DrawLineBrush", [=](Tinctor& e) { Record::DrawLineBrush(a, b, 6, true, e.patternBrushBytes, e); },
       [=](Tinctor& e) { Tools::BitmapBrushesTools::DrawLineBrush(a, b, 6, true, e.patternBrushBytes, e); }},
      {"DrawSparkle", [](Tinctor& e) { Record::DrawSparkle(6, 5, e); },
       [](Tinctor& e) { Tools::BitmapBrushesTools::DrawSparkle(6, 5, e); }},
      {"FloodFill", [](Tinctor& e) { Record::FloodFill(6, 5, e); },
       [](Tinctor& e) { Tools::FloodFillTools::FloodFill(6, 5, e); }},
      {"FloodFillWithTreshold", [](Tinctor& e) { Record::FloodFillWithTreshold(6, 5, e); },
       [](Tinctor& e) { Tools::FloodFillTools::FloodFillWithTreshold(6, 5, e); }},
      {"FloodFillMaskOnly", [](Tinctor& e) { Record::FloodFillMaskOnly(6, 5, e); },
       [](Tinctor& e) { Tools::FloodFillTools::FloodFillMaskOnly(6, 5, e); }},
      {"FloodFillMaskOnlyWithThreshold", [](Tinctor& e) { Record::FloodFillMaskOnlyWithThreshold(6, 5, e); },
       [](Tinctor& e) { Tools::FloodFillTools::FloodFillMaskOnlyWithThreshold(6, 5, e); }},
      {"FloodFillAutoMaskWithThreshold", [](Tinctor& e) { Record::FloodFillAutoMaskWithThreshold(6, 5, e); },
       [](Tinctor& e) { Tools::FloodFillTools::FloodFillAutoMaskWithThreshold(6, 5, e); }},
      {"CreateAreaLockMask", [](Tinctor& e) { Record::CreateAreaLockMask(6, 5, e); },
       [](Tinctor& e) { e.CreateAreaLockMask(6, 5); }},
      // A black seed: the lock fills stop early and the mask from before stays.
      {"CreateAreaLockMaskOnBlack", [](Tinctor& e) { Record::CreateAreaLockMask(20, 7, e); },
       [](Tinctor& e) { e.CreateAreaLockMask(20, 7); }},
  };
}

// Each call runs on a fresh pair of scenes that are set up alike, one painted through Record and
// the other by the tool. A difference can then come only from the recording path, and no call sees
// paint or masks left by another.
TEST(UndoRecording, EveryCallPaintsExactlyAsItsTool) {
  for (const bool lock : {false, true})
    for (const ToolCall& call : Calls()) {
      SCOPED_TRACE(std::string(call.name) + (lock ? " with the lock area" : ""));
      engine::LogCapture quiet;
      UndoScene recorded, direct;
      for (UndoScene* s : {&recorded, &direct}) {
        Configure(*s->paint, lock);
        // A lock area from an earlier stroke, around the left half.
        Tools::FloodFillTools::LockAreaFill(3, 20, *s->paint);
      }
      // Only the recorded scene gets a step. The setup fill above went straight to the tool, so
      // the recording found at the end must come from the one call under test.
      Record::StartStep(*recorded.paint, 0);
      call.viaRecord(*recorded.paint);
      call.direct(*direct.paint);
      EXPECT_TRUE(SameCanvas(recorded.paint->pixels, direct.paint->pixels, 40));
      // The masks are compared for brushes as well as fills, because a changed lock area would
      // show only in a later stroke and not on this canvas.
      EXPECT_EQ(recorded.paint->lockMaskPixels, direct.paint->lockMaskPixels);
      // Equal pictures alone would also result if Record merely passed the call on, so the step
      // must hold something too.
      EXPECT_FALSE(recorded.paint->drawUndoStep->recording.empty());
    }
}

// The table above holds a call of every operation a recording can hold: a new entry of RecordedOps.def fails
// here until it is tested like the others.
TEST(UndoRecording, EveryRecordedOperationHasACallInTheTable) {
  // The check runs one way: each operation in the list needs a call, but the table may hold extra
  // names such as CreateAreaLockMaskOnBlack, a second case of an operation already there.
  std::set<std::string> tested;
  for (const ToolCall& call : Calls()) tested.insert(call.name);
// The included list expands to one expectation per entry. Only Code is used, turned into a string;
// the other parameters are there because each entry passes them. The macro is undefined afterwards
// so that the name does not leak past the include.
#define CM_RECORDED_OP(Code, Name, Args, Reads, ReadsLock, Tool) \
  EXPECT_TRUE(tested.count(#Code)) << #Code " has no call in the table of EveryCallPaintsExactlyAsItsTool";
#include "paint/undo/RecordedOps.def"
#undef CM_RECORDED_OP
}

// A recorded marking fill makes its fresh mask of the bytes of the mask it replaces, which the step holds no
// part of, rather than of a new array; the masks and canvases are those the tools make on their own.
TEST(UndoRecording, RecordedLockFillsMakeTheirMaskOfTheOneTheyReplace) {
  engine::LogCapture quiet;
  UndoScene recorded, direct;
  for (UndoScene* s : {&recorded, &direct}) {
    Configure(*s->paint, true);
    // Configure with the lock on also set useMaskLayerOnly; here the lock area alone is to govern
    // the painting, in both scenes alike.
    s->paint->useMaskLayerOnly = false;
  }
  Tinctor& e = *recorded.paint;
  Record::StartStep(e, 0);
  struct Call {
    const char* name;
    std::function<void(Tinctor&)> viaRecord, direct;
  };
  // The calls run in this order on the same two scenes, with no reset between them, so each starts
  // from the mask and the paint the one before it left. Reordering them changes what is tested:
  // the fill on black, for one, needs an earlier area to keep.
  const Call calls[] = {
      {"lock fill", [](Tinctor& t) { Record::CreateAreaLockMask(5, 5, t); }, [](Tinctor& t) { t.CreateAreaLockMask(5, 5); }},
      {"lock fill elsewhere", [](Tinctor& t) { Record::CreateAreaLockMask(30, 20, t); },
       [](Tinctor& t) { t.CreateAreaLockMask(30, 20); }},
      {"lock fill on black, which stops early", [](Tinctor& t) { Record::CreateAreaLockMask(20, 7, t); },
       [](Tinctor& t) { t.CreateAreaLockMask(20, 7); }},
      {"threshold fill", [](Tinctor& t) { Record::FloodFillWithTreshold(5, 20, t); },
       [](Tinctor& t) { Tools::FloodFillTools::FloodFillWithTreshold(5, 20, t); }},
      {"brush in the area", [](Tinctor& t) { Record::DrawCircle(6, 22, t); },
       [](Tinctor& t) { Tools::VectorBrushesTools::DrawCircle(6, 22, t); }},
      {"lock fill back in the first area", [](Tinctor& t) { Record::CreateAreaLockMask(8, 3, t); },
       [](Tinctor& t) { t.CreateAreaLockMask(8, 3); }},
  };
  // Null marks that no call has run yet, which skips the address check for the first fill.
  const std::uint8_t* bytes = nullptr;
  for (const Call& call : calls) {
    SCOPED_TRACE(call.name);
    call.viaRecord(e);
    call.direct(*direct.paint);
    EXPECT_EQ(e.lockMaskPixels, direct.paint->lockMaskPixels);
    EXPECT_TRUE(SameCanvas(e.pixels, direct.paint->pixels, 40));
    // The first fill finds a mask no fill made and makes a new one; every later one keeps its bytes.
    if (bytes) {
      // This compares addresses and not contents: the same data() pointer means the storage was
      // carried over. The contents were already checked against the direct scene. A fill that
      // stops early and a brush must leave the storage in place as well.
      EXPECT_EQ(e.lockMaskPixels.data(), bytes);
    }
    // Taken again after every call, so each one is held against its direct predecessor.
    bytes = e.lockMaskPixels.data();
  }
}

// The last constructor argument leaves undo off. The call has no step to go into, and it must
// neither fail nor open one of its own.
TEST(UndoRecording, NothingIsRecordedWhileUndoIsOff) {
  UndoScene s(40, 32, 10, false);
  Record::DrawCircle(5, 5, *s.paint);
  EXPECT_EQ(s.paint->drawUndoStep, nullptr);
}

// A scenario paints some steps; replay (from the base picture) must then give back each picture exactly.
struct Scenario {
  const char* name;
  std::function<void(UndoScene&)> paint;
};

std::vector<Scenario> Scenarios() {
  return {
      {"smart fill switched off afterwards",
       [](UndoScene& s) {
         // The fill is chosen by FillDispatch while the smart switch is on. Both the switch and
         // the threshold change after the stroke, so a replay that asked the engine again could
         // choose another fill or another limit.
         auto& e = *s.paint;
         e.SetFloodFIllBrush({0.2f, 0.9f, 0.1f, 1}, false);
         e.useSmartFloodFill = true;
         s.Stroke(2, [&] { Record::FillDispatch(5, 5, e); });
         e.useSmartFloodFill = false;
         e.paintThreshold = 3;
       }},
      {"lock area inherited from an earlier stroke",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, true);
         e.useMaskLayerOnly = false;
         // This step makes the lock area that the next one paints in without a fill of its own.
         // Replay must therefore give the second step the mask that was in force when it was
         // drawn.
         s.Stroke(0, [&] {
           Record::CreateAreaLockMask(5, 5, e);
           Record::DrawCustomBrush2(18, 9, e);
         });
         // A press confirmed late: no lock fill, the brush paints inside the area left from before.
         e.paintColor = {250, 250, 0, 255};
         s.Stroke(1, [&] { Record::DrawCircle(19, 3, e); });
         // A third step replaces the area. If steps merely pointed at the engine's current mask,
         // the circle of the second would now be replayed inside the area around (30, 20).
         s.Stroke(1, [&] {
           Record::CreateAreaLockMask(30, 20, e);
           Record::DrawCircle(30, 20, e);
         });
       }},
      {"lock areas made of the same bytes one after another, one of them read by a later stroke",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, true);
         e.useMaskLayerOnly = false;
         s.Stroke(0, [&] {
           Record::CreateAreaLockMask(5, 5, e);
           Record::DrawCustomBrush2(6, 6, e);
         });
         // No lock fill: the step keeps a copy of the area it paints in, which later fills must leave alone.
         s.Stroke(1, [&] { Record::DrawCircle(8, 4, e); });
         // One step makes two areas and changes colour and threshold between its calls, so its
         // operations cannot share one set of settings or one mask. Each has to be replayed with
         // what held when it was drawn.
         s.Stroke(0, [&] {
           Record::CreateAreaLockMask(30, 20, e);
           Record::DrawCustomBrush2(30, 21, e);
           e.paintColor = {250, 250, 0, 255};
           Record::DrawCircle(7, 5, e);  // in the first area, which is no longer open
           e.useThreshold = true;
           Record::FloodFillWithTreshold(5, 20, e);
           Record::DrawCustomBrush2(6, 21, e);
         });
         e.useThreshold = false;
         // Again a stroke with no fill of its own: what it may cover depends on the mask the step
         // before left behind.
         s.Stroke(1, [&] { Record::DrawCircle(12, 25, e); });
       }},
      {"lock fill stopping on a black seed keeps the inherited area",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, true);
         e.useMaskLayerOnly = false;
         s.Stroke(0, [&] { Record::CreateAreaLockMask(5, 5, e); });
         // The fill at (20, 7) is recorded but marks nothing, so the brush after it still paints
         // in the area of the previous step. A replay that emptied the mask for each fill would
         // lose this stamp.
         s.Stroke(0, [&] {
           Record::CreateAreaLockMask(20, 7, e);  // black
           Record::DrawCustomBrush2(16, 6, e);
         });
       }},
      {"tile of the same size switched mid-stroke",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         // Both tiles are 4 by 4, so their size does not give the switch away; only their bytes
         // differ. The step has to keep both, one for each circle.
         s.Stroke(1, [&] {
           Record::DrawPatternCircle(6, 6, e);
           e.ReadCurrentCustomPattern(Tile(4, 99));
           Record::DrawPatternCircle(9, 7, e);
         });
         // A third tile goes in after the stroke, so the engine no longer holds either tile the
         // step needs.
         e.ReadCurrentCustomPattern(Tile(4, 150));
       }},
      {"brush switched mid-stroke and afterwards",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         // The brush grows from 5 to 7 pixels inside one step, so size and bytes must be kept
         // together for each operation. The 3 pixel brush set afterwards matches neither.
         s.Stroke(0, [&] {
           Record::DrawCustomBrush2(6, 6, e);
           e.customBrush = Disc(7, {200, 0, 200, 255});
           e.ReadCurrentCustomBrush();
           Record::DrawLineWithBrush({6, 6}, {14, 10}, e);
         });
         e.customBrush = Disc(3, {0, 0, 0, 255});
         e.ReadCurrentCustomBrush();
       }},
      {"paint before the step opens",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         Record::DrawCustomBrush2(6, 6, e);  // the first stamp of a stroke whose step opens afterwards
         // The step is opened and handed over by hand because Stroke opens its step before running
         // its body, which would leave no room for a stamp drawn earlier.
         Record::StartStep(e, 0);
         Record::DrawCustomBrush2(12, 8, e);
         Record::HandOver(e);
       }},
      {"a stroke never handed over belongs to the next",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         // No HandOver follows, so this step is not added by itself. Its circle is on the live
         // canvas all the same, and replay matches only if the next stroke takes it over.
         Record::StartStep(e, 4);
         Record::DrawCircle(25, 25, e);  // released off the canvas: not handed over
         s.Stroke(0, [&] { Record::DrawCustomBrush2(6, 6, e); });
       }},
      {"tile that is neither engine buffer",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         // The buffer holds 4 x 4 pixels of 4 bytes, 64 in all, and its values wrap at 256: index
         // 20 gives 260, stored as 4.
         Bytes own(4 * 4 * 4, 0);
         for (std::size_t i = 0; i < own.size(); ++i) own[i] = static_cast<std::uint8_t>(i * 13);
         s.Stroke(4, [&] { Record::DrawLineBrush({2, 2}, {15, 12}, 5, true, own, e); });
         // Clearing the buffer once the stroke is over shows whether the recording copied the
         // bytes. Had it kept a reference, replay would draw with zeros.
         std::fill(own.begin(), own.end(), 0);
       }},
      {"stamps joined between frame positions",
       [](UndoScene& s) {
         auto& e = *s.paint;
         Configure(e, false);
         s.Stroke(3, [&] {
           Record::DrawCustomBrush2(3, 3, e);
           // These positions are what a step without a recording is redrawn from. Joined up, they
           // would give a stamp line from (3, 3), while the stroke drew one from (4.5, 3.5); only
           // the recorded operations repeat the real line.
           e.drawUndoStep->drawCoordinates.push_back({3, 3});
           Record::DrawStampLineWithBrush({4.5f, 3.5f}, {30.2f, 13.7f}, e);  // frames, not stamps
           Record::DrawCustomBrush2(30, 13, e);
           e.drawUndoStep->drawCoordinates.push_back({30.2f, 13.7f});
         });
       }},
      {"mask image replaced afterwards",
       [](UndoScene& s) {
         auto& e = *s.paint;
         e.SetFloodFIllBrush({0.9f, 0.5f, 0.1f, 1}, false);
         e.useMaskLayerOnly = true;
         e.canDrawOnBlack = false;
         s.Stroke(2, [&] { Record::FillDispatch(5, 5, e); });
         // The replacement has the size of the old mask but only zeros, so a replay reading the
         // engine's mask would fill by another picture than the stroke did.
         Bytes other(e.maskPixels.size(), 0);
         e.maskPixels = other;
       }},
  };
}

TEST(UndoRecording, ReplayGivesBackWhatEachStrokeDrew) {
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    engine::LogCapture quiet;
    // With 100 steps to a snapshot no scenario gets as far as making one, so undo has to start
    // from the base picture.
    UndoScene s(40, 32, 100);
    std::vector<Bytes> canvases{s.paint->pixels};
    const std::size_t before = s.undo->StepCount();
    scenario.paint(s);
    // Without this check a scenario that added no step would pass unnoticed: undoing the dot would
    // just bring back the picture it started from.
    ASSERT_GT(s.undo->StepCount(), before);
    const Bytes last = s.paint->pixels;
    // Undoing a later step replays every step of the scenario from the base picture.
    s.Dot(1);
    s.undo->UndoLastStep();
    EXPECT_TRUE(SameCanvas(s.paint->pixels, last, 40)) << "replay of all steps";
    // Redo draws the undone step again on that picture, and undo of it comes back once more.
    s.undo->RedoLastStep();
    // A second round would show replay damage to the recordings or to the engine's state that the
    // first left behind.
    s.undo->UndoLastStep();
    EXPECT_TRUE(SameCanvas(s.paint->pixels, last, 40)) << "after redo and undo";
  }
}

TEST(UndoRecording, UndoErasesPaintThatWasNeverHandedOver) {
  engine::LogCapture quiet;
  UndoScene s(40, 32, 100);
  auto& e = *s.paint;
  Configure(e, false);
  // Index 0 is the base picture and index k the picture after k dots, so canvases[1] has the first
  // dot only.
  auto canvases = s.Dots(2);
  Record::StartStep(e, 4);
  Record::DrawCircle(25, 25, e);  // a line released off the canvas
  // One undo takes away both the loose circle and the second dot. The circle belongs to no added
  // step, so replaying the steps that remain cannot bring it back.
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(e.pixels, canvases[1], 40));
  s.Stroke(0, [&] { Record::DrawCustomBrush2(6, 6, e); });
  // The erased circle must also be dropped from what is waiting to be recorded. If this new stroke
  // took it over, the replay below would show it again at (25, 25), where the live picture has
  // none.
  const Bytes live = e.pixels;
  s.Dot(9);
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(e.pixels, live, 40));
}

TEST(UndoRecording, StrokesWithOneBrushShareOneCopyOfIt) {
  UndoScene s;
  auto& e = *s.paint;
  Configure(e, false);
  // The returned pointers are kept so that the recordings can still be read after the steps are
  // handed over.
  auto first = Record::StartStep(e, 0);
  Record::DrawCustomBrush2(5, 5, e);
  Record::HandOver(e);
  auto second = Record::StartStep(e, 0);
  Record::DrawCustomBrush2(9, 9, e);
  Record::HandOver(e);
  ASSERT_FALSE(first->recording.states.empty());
  ASSERT_FALSE(second->recording.states.empty());
  EXPECT_EQ(first->recording.states[0].buffers[::Tinctor::kBrushBytes],
            second->recording.states[0].buffers[::Tinctor::kBrushBytes]);
  // A stroke of many stamps keeps one state.
  auto long_ = Record::StartStep(e, 0);
  // The remainders keep the stamps at x 0 to 39 and y 0 to 29, for instance (39, 9) for i = 39.
  // Nothing but the position changes between them, so there are 200 operations but a single state.
  for (int i = 0; i < 200; ++i) Record::DrawCustomBrush2(i % 40, i % 30, e);
  EXPECT_EQ(long_->recording.states.size(), 1u);
  EXPECT_EQ(long_->recording.ops.size(), 200u);
}

TEST(UndoRecording, LockMasksRoundTripThroughTheirRunLengthForm) {
  // The cases are no bytes at all, short runs next to single bytes, a length of 7 that is not a
  // multiple of four, and one run of 4000, more than a single count byte could hold.
  for (const Bytes& bytes : {Bytes{}, Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, Bytes{7, 7, 7, 7, 7, 1, 2},
                             Bytes(4 * 1000, 0)}) {
    EXPECT_EQ(::Tinctor::RunLengthBytes::Encode(bytes).Decode(), bytes);
  }
}

}  // namespace
