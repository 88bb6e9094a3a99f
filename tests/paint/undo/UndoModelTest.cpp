// Random painting sessions against a model of the history: after every undo the canvas must be, byte for byte,
// the one recorded live before the undone step; after every redo the one recorded after it.
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <sstream>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/undo/PaintRecording.h"
#include "paint/undo/SnapshotFiles.h"
#include "paint/StickerSelection.h"

namespace {

using engine::Color32;
using engine::Vector2;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::VectorBrush;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;
namespace Record = Tinctor::Record;

// Snapshot files that fail at random: writes that fail, writes that silently leave a truncated file, reads that
// fail. Write runs on the writer's thread.
class FaultyFiles : public Tinctor::SnapshotFiles {
public:
  // The seed fixes the sequence of rolls, but not which call gets which roll when reads and writes
  // run on different threads.
  FaultyFiles(std::filesystem::path folder, unsigned seed) : real_(std::move(folder)), rng_(seed) {}
  bool ResetFolder(std::string& reason) override { return real_.ResetFolder(reason); }
  // Of the rolls 0 to 99, 0 to 24 fail openly, 25 to 34 store the first half of the data, and the
  // rest write it whole. A halved file can only be noticed when it is read back, so the history
  // must cope with a snapshot it believed to be good.
  bool Write(const std::string& name, std::span<const std::uint8_t> data) override {
    const int roll = Roll();
    if (roll < 25) return false;
    if (roll < 35) return real_.Write(name, data.first(data.size() / 2));  // reports success
    return real_.Write(name, data);
  }
  bool Read(const std::string& name, std::size_t expected, Bytes& out) override {
    // Fails before touching out, so the caller gets no bytes from a failed read.
    if (Roll() < 15) return false;
    return real_.Read(name, expected, out);
  }
  void Remove(const std::string& name) override { real_.Remove(name); }

private:
  int Roll() {
    // Writes run on the writer's thread while reads may come from another, and the generator must
    // not be used by two threads at once.
    std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int>(0, 99)(rng_);
  }
  Tinctor::FolderSnapshotFiles real_;
  std::mutex mutex_;
  std::mt19937 rng_;
};

// Drops the fraction. The coordinates made here are never negative, so this picks the pixel
// containing the point: 39.99 becomes 39.
std::int32_t T(float v) { return static_cast<std::int32_t>(v); }

// The engine's tool state, taken before an undo or redo and compared after it. Replaying steps
// draws through the same engine, so whatever it changes has to be put back. Textures are compared
// by pointer and their byte copies by content, which catches a restored texture whose bytes are
// still those of another.
struct ToolSnapshot {
  Tinctor::ToolSettings settings;
  std::shared_ptr<engine::Texture2D> brush, pattern;
  Bytes brushBytes, patternBytes, lock;
  DrawMode drawMode;
  bool isLine, useSmartFloodFill;
  std::int32_t lineEdgeSize;
  bool operator==(const ToolSnapshot&) const = default;
  static ToolSnapshot Of(const Tinctor::Tinctor& e) {
    // The values are matched to the fields by position, so this list must follow the order of
    // declaration.
    return {e.settings(), e.customBrush, e.pattenTexture, e.customBrushBytes, e.patternBrushBytes,
            e.lockMaskPixels, e.drawMode, e.isLinePaint, e.useSmartFloodFill, e.lineEdgeSize};
  }
};

// Plays random actions on a real scene and on a simple model side by side. ids_ and infos_ hold
// one entry per step in the history, and canvases_ one more, for the base. Each action changes
// both sides and then compares them, so a new kind of action must keep these lengths in step.
class Session {
public:
  Session(unsigned seed, int frequency, bool faults) : s_(40, 32, frequency), rng_(seed) {
    // Installed before the first step, so that every snapshot of the session goes through the
    // failing files. The derived seed keeps its rolls apart from those that choose the actions.
    if (faults) s_.undo->SetSnapshotFiles(std::make_unique<FaultyFiles>(s_.Folder(), seed * 7 + 1));
    auto& e = *s_.paint;
    // A diamond with fading edges, an opaque brush that is not square, and a cross with
    // transparent corners.
    brushes_ = {undo_test::MakeTexture(5, 5, [](int x, int y) { return Color32{200, 40, 90, Alpha(x, y, 5)}; }),
                undo_test::MakeTexture(7, 4, [](int x, int y) { return Color32{static_cast<std::uint8_t>(30 * x), 90,
                                                                                static_cast<std::uint8_t>(60 * y), 255}; }),
                undo_test::MakeTexture(3, 3, [](int x, int y) { return Color32{0, 0, 255, static_cast<std::uint8_t>(x == 1 || y == 1 ? 255 : 0)}; })};
    // The first pattern is partly transparent, with alpha from 120 to 240; the others are opaque.
    patterns_ = {undo_test::MakeTexture(4, 4, [](int x, int y) { return Color32{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 10, static_cast<std::uint8_t>(120 + 40 * ((x + y) % 4))}; }),
                 undo_test::MakeTexture(8, 8, [](int x, int y) { return Color32{static_cast<std::uint8_t>((x ^ y) * 30), 200, static_cast<std::uint8_t>(x * 31), 255}; }),
                 // The size of the first: switching between them changes no setting, only the tile's bytes.
                 undo_test::MakeTexture(4, 4, [](int x, int y) { return Color32{90, static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(50 * y), 255}; })};
    e.customBrush = brushes_[0];
    e.ReadCurrentCustomBrush();
    e.ReadCurrentCustomPattern(patterns_[0]);
    // Entry 0 is the base picture, which the canvas must return to when every step is undone.
    canvases_.push_back(e.pixels);
  }

  void Run(int actions) {
    // A failed ASSERT only leaves the helper it is in, so the loop has to ask. Going on would
    // compare a model and an engine that have already parted.
    for (int i = 0; i < actions && !::testing::Test::HasFatalFailure(); ++i) {
      action_ = i;
      // Out of 100 rolls, 24 undo, 10 redo, 6 start a burst, 7 make a sticker step and 53 paint,
      // so the history tends to grow.
      const int roll = Int(0, 99);
      if (roll < 24)
        Undo();
      else if (roll < 34)
        Redo();
      else if (roll < 40)
        UndoBurstThenRedo();
      else if (roll < 47)
        StickerStep();
      else
        PaintStep();
    }
  }

private:
  // What the model remembers of a step. The sticker is null for paint steps, and the transform is
  // filled in only for a sticker change, with the values from before it.
  struct StepInfo {
    int id = 0;
    std::int32_t type = 0;
    engine::GameObject* sticker = nullptr;
    engine::Vector3 position, scale;
    engine::Quaternion rotation;
  };
  // An undone step with the canvas it had produced. That canvas is the expected result of a redo
  // only while the history is the one listed here.
  struct RedoEntry {
    StepInfo info;
    Bytes after;
    std::vector<int> history;  // the step ids left when it was undone
  };

  static std::uint8_t Alpha(int x, int y, int n) {
    // Twice the distance from the centre, counted along the axes, so that it stays a whole number
    // for even sizes too. For n = 5 the centre gives 0 and alpha 255, its neighbour gives 2 and
    // alpha 175, and (4, 3) gives 6, which is over 5 and so transparent.
    const int d = std::abs(2 * x - (n - 1)) + std::abs(2 * y - (n - 1));
    return static_cast<std::uint8_t>(d > n ? 0 : 255 - 40 * d);
  }
  // Both ends are included. All choices of the session draw from one generator, so adding or
  // removing a call changes everything that follows for a given seed.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Bool(int percent = 50) { return Int(0, 99) < percent; }
  // Stops 0.01 short of the extent, so that the truncated coordinate is at most the last pixel.
  float Coord(int extent) { return std::uniform_real_distribution<float>(0.0f, static_cast<float>(extent) - 0.01f)(rng_); }
  Vector2 Point() { return {Coord(s_.paint->texWidth), Coord(s_.paint->texHeight)}; }
  // Moves up to 9 pixels along each axis and clamps to the canvas: x = 2 moved by -9 becomes 0.
  // Strokes therefore often run along the border.
  Vector2 Near(Vector2 p) {
    auto clampTo = [](float v, int n) { return std::fmin(std::fmax(v, 0.0f), static_cast<float>(n) - 0.01f); };
    return {clampTo(p.x + std::uniform_real_distribution<float>(-9, 9)(rng_), s_.paint->texWidth),
            clampTo(p.y + std::uniform_real_distribution<float>(-9, 9)(rng_), s_.paint->texHeight)};
  }
  engine::Color Colour() {
    auto b = [&] { return static_cast<float>(Int(0, 255)) / 255.0f; };
    return {b(), b(), b(), Bool(70) ? 1.0f : b()};
  }
  std::shared_ptr<engine::Texture2D> Brush() { return brushes_[static_cast<std::size_t>(Int(0, 2))]; }
  std::shared_ptr<engine::Texture2D> Pattern() { return patterns_[static_cast<std::size_t>(Int(0, 2))]; }
  // Names the action for a failure message; the seed is added by the trace in the test.
  std::string Where() const {
    std::ostringstream o;
    o << "action " << action_ << ", steps " << ids_.size();
    return o.str();
  }

  // --- paint steps, drawn as the drivers draw them -------------------------------------------------------------

  // Opens the step before the press, after the lock area, or lazily after the first stamp, as the drivers may.
  template <class Draw>
  void Stroke(std::int32_t type, Draw drawAt) {
    auto& e = *s_.paint;
    // 0 opens the step before the press, 1 after the lock area and 2 after the first stamp. In the
    // last case paint lands before its step exists and must still be undone with it.
    const int openAt = Int(0, 2);
    if (openAt == 0) Record::StartStep(e, type);
    Vector2 previous = Point();
    // The lock area is made at the press; a press confirmed late paints with the area left from before.
    if (e.useLockArea && Bool(60)) Record::CreateAreaLockMask(T(previous.x), T(previous.y), e);
    if (openAt == 1) Record::StartStep(e, type);
    const int frames = Int(1, 6);
    for (int i = 0; i < frames; ++i) {
      // The first frame draws at the press point itself; later frames move on from the one before.
      const Vector2 current = i == 0 ? previous : Near(previous);
      drawAt(previous, current, i == 0);
      // Must come before the next line, which writes into the open step.
      if (i == 0 && openAt == 2) Record::StartStep(e, type);
      e.drawUndoStep->drawCoordinates.push_back(current);
      // These changes take effect from the next frame, so replay cannot use one tool setting for
      // the whole step. After the last frame they leave the engine with a tool that did not draw
      // the step.
      if (Bool(12)) e.paintColor = engine::ToColor32(Colour());
      if (Bool(6)) e.brushAlphaStrength = static_cast<float>(Int(0, 10)) / 10.0f;
      if (Bool(6)) e.ReadCurrentCustomPattern(Pattern());
      previous = current;
    }
    Finish();
  }

  void BitmapStroke(DrawMode mode) {
    auto& e = *s_.paint;
    const auto brushMode = static_cast<BrushProperties>(Int(0, 3));
    e.SetBitmapBrush(Brush(), brushMode, Bool(), Bool(70), Colour(), Bool(30), Bool(), Bool() ? Pattern() : nullptr);
    // Set after SetBitmapBrush, so the requested mode holds whatever that call left behind.
    e.drawMode = mode;
    if (mode == DrawMode::CustomBrush) {
      // The joining line runs between frame positions and is skipped on the first frame, where
      // both ends are the same point.
      Stroke(0, [&](Vector2 from, Vector2 to, bool first) {
        Record::DrawCustomBrush2(T(to.x), T(to.y), e);
        if (!first && Bool(60)) Record::DrawLineWithBrush(from, to, e);
        if (Bool(5)) {  // another brush in the middle of the stroke
          e.customBrush = Brush();
          e.ReadCurrentCustomBrush();
        }
      });
      return;
    }
    // Stamps keep their distance from the last stamp; connecting lines join the frame positions.
    Vector2 lastStamp{-100, -100};
    Stroke(3, [&](Vector2 from, Vector2 to, bool first) {
      // The first frame always stamps, since the starting value lies more than 141 pixels from the
      // canvas and the widest brush texture is 7. After that, frames too close to the last stamp
      // leave none.
      if (Vector2::Distance(to, lastStamp) > static_cast<float>(e.customBrushWidth)) {
        Record::DrawCustomBrush2(T(to.x), T(to.y), e);
        lastStamp = to;
      }
      if (!first && Bool(50)) Record::DrawStampLineWithBrush(from, to, e);
    });
  }

  void VectorStroke() {
    auto& e = *s_.paint;
    e.SetVectorBrush(Bool() ? VectorBrush::Circle : VectorBrush::Rectangular, Int(1, 5), Int(1, 7), Colour(),
                     Bool(40) ? Pattern() : nullptr, Bool(), Bool(70), Bool(30), Bool());
    if (Bool(30)) e.drawMode = DrawMode::Pattern;
    Stroke(1, [&](Vector2 from, Vector2 to, bool first) {
      const bool rect = e.vectorBrushType == VectorBrush::Rectangular;
      // Either setting leads to the pattern calls, but rectangles need the draw mode: a
      // rectangular brush with only the brush mode set to Pattern draws circles.
      if (e.drawMode == DrawMode::Pattern || e.brushMode == BrushProperties::Pattern) {
        if (rect && e.drawMode == DrawMode::Pattern)
          Record::DrawPatternRectangle(T(to.x), T(to.y), e);
        else
          Record::DrawPatternCircle(T(to.x), T(to.y), e);
        if (!first && Bool()) Record::DrawLineWithPattern(from, to, e);
      } else {
        if (rect)
          Record::DrawRectangle(T(to.x), T(to.y), e);
        else
          Record::DrawCircle(T(to.x), T(to.y), e);
        if (!first && Bool()) {
          if (rect)
            Record::DrawLineWithVectorBrush(from, to, e);
          else
            Record::DrawLine(from, to, e);
        }
      }
    });
  }

  void FillStep() {
    auto& e = *s_.paint;
    e.SetFloodFIllBrush(Colour(), Bool(30));
    // Overrides the brush set-up with independent random switches, to reach combinations of mask,
    // threshold and black lines that the set-up call alone might not give.
    e.useMaskLayerOnly = Bool(40);
    e.useThreshold = Bool(40);
    e.useSmartFloodFill = Bool(30);
    e.canDrawOnBlack = Bool(30);
    e.paintThreshold = static_cast<std::uint8_t>(Int(0, 255));
    e.brushMode = Bool(20) ? BrushProperties::Pattern : BrushProperties::Default;
    // When lazy, the first fill runs before the step is opened, as with a stroke opened after its
    // first stamp.
    const bool lazy = Bool();
    if (!lazy) Record::StartStep(e, 2);
    const int seeds = Int(1, 2);
    for (int i = 0; i < seeds; ++i) {
      const Vector2 p = Point();
      if (Bool(80))
        Record::FillDispatch(T(p.x), T(p.y), e);
      else
        Record::OrdinaryFillDispatch(T(p.x), T(p.y), e);
      // Opens the step after the first fill only; a second seed finds it open and joins the same
      // step.
      if (lazy && !e.drawUndoStep) Record::StartStep(e, 2);
      e.drawUndoStep->drawCoordinates.push_back(p);
    }
    Finish();
    // Switches that are not part of a step must not change what replay draws.
    e.useSmartFloodFill = Bool();
    e.paintThreshold = static_cast<std::uint8_t>(Int(0, 255));
  }

  // The edge and core of one line segment, as the line drivers draw a held frame.
  void LineSegment(Vector2 older, Vector2 old, Vector2 current) {
    // Takes the last three positions because a wide edge drawn for the new segment would cover the
    // core of the previous one at their joint.
    auto& e = *s_.paint;
    auto edgeDisc = [&](Vector2 p) {
      if (e.isPatternLine)
        Record::DrawPatternCircle(T(p.x), T(p.y), e.customBrushBytes, e.brushSize + e.lineEdgeSize, e);
      else
        Record::DrawCircle(T(p.x), T(p.y), e);
    };
    auto coreDisc = [&](Vector2 p) {
      if (e.isPatternLine)
        Record::DrawPatternCircle(T(p.x), T(p.y), e);
      else
        Record::DrawCircle(T(p.x), T(p.y), e);
    };
    if (e.lineEdgeSize > 0) {
      // brushSize already includes the edge while a line is drawn. With size 3 and edge 2 it is 5,
      // so the edge is 14 wide and the core 10.
      const std::int32_t wide = (e.brushSize + e.lineEdgeSize) * 2;
      edgeDisc(current);
      Record::DrawLineBrush(old, current, wide, e.isPatternLine, e.customBrushBytes, e);
      Record::DrawLineBrush(older, old, wide, e.isPatternLine, e.customBrushBytes, e);
      // Repaints the core of the older segment over the edges just drawn. Edges must come first
      // and cores last, or the joints would show edge colour across the line.
      Record::DrawLineBrush(older, old, e.brushSize * 2, e.isPatternLine, e.patternBrushBytes, e);
      coreDisc(older);
    }
    // Runs with or without an edge, and last, so the newest core ends on top.
    Record::DrawLineBrush(old, current, e.brushSize * 2, e.isPatternLine, e.patternBrushBytes, e);
    coreDisc(current);
  }

  void SetLineBrush() {
    auto& e = *s_.paint;
    const int edge = Int(0, 2);
    // The condition covers the whole test before the question mark: a line with an edge always
    // gets a brush texture, since the edge calls use customBrushBytes, and one without gets it
    // half the time.
    e.SetLineBrush(Int(1, 4), edge, Colour(), Bool() ? Pattern() : nullptr, edge > 0 || Bool() ? Brush() : nullptr);
  }

  // A single-pointer line stroke; `handOver` false leaves it open, as a stroke released off the canvas does.
  void LineStroke(bool handOver) {
    auto& e = *s_.paint;
    SetLineBrush();
    // The edge is part of the size for the whole stroke, including the moment the step is opened:
    // size 3 with edge 2 draws as 5 and goes back to 3 below.
    e.brushSize += e.lineEdgeSize;
    Record::StartStep(e, 4);
    Vector2 older = Point(), old = older, current = older;
    // All three points are the same here, so the press draws a dot; its coordinate is recorded
    // like those of later frames.
    LineSegment(older, old, current);
    e.drawUndoStep->drawCoordinates.push_back(current);
    const int frames = Int(1, 5);
    for (int i = 0; i < frames; ++i) {
      current = Near(old);
      LineSegment(older, old, current);
      e.drawUndoStep->drawCoordinates.push_back(current);
      older = old;
      old = current;
    }
    // Restored before the step is handed over, whereas the multi-touch line does so afterwards.
    // Both orders have to replay correctly.
    e.brushSize -= e.lineEdgeSize;
    if (handOver) Finish();
  }

  void MultiTouchLine() {
    auto& e = *s_.paint;
    SetLineBrush();
    e.brushSizeTmp = e.brushSize;
    e.brushSize += e.lineEdgeSize;
    Record::StartStep(e, 4);
    // The ids 0 and 3 leave a gap, so code that took an id for an index or expected consecutive
    // ids would go wrong.
    struct Finger {
      int id;
      Vector2 older, old, current;
    } fingers[2] = {{0, {}, {}, {}}, {3, {}, {}, {}}};
    for (Finger& f : fingers) f.older = f.old = f.current = Point();
    const int frames = Int(2, 5);
    for (int i = 0; i < frames; ++i)
      for (Finger& f : fingers) {
        // Each finger keeps its own three points, so its line never joins the other's, although
        // their frames alternate within one step.
        f.old = f.current;
        f.current = Near(f.old);
        LineSegment(f.older, f.old, f.current);
        e.drawUndoStep->drawCoordinates.push_back(f.current);
        // Follows each coordinate directly, to keep ids and positions paired: two frames give four
        // coordinates with the ids 0, 3, 0, 3.
        e.drawUndoStep->AddTouchCoordinate(f.id);
        f.older = f.old;
      }
    // Handed over while the size still includes the edge, which is taken off only on the next
    // line.
    Finish();
    e.brushSize = e.brushSizeTmp;
  }

  void PaintStep() {
    switch (Int(0, 7)) {
      case 0: BitmapStroke(DrawMode::CustomBrush); break;
      case 1: BitmapStroke(DrawMode::Stamp); break;
      case 2: VectorStroke(); break;
      case 3: FillStep(); break;
      case 4: LineStroke(true); break;
      case 5: MultiTouchLine(); break;
      case 6:
        // A line released off the canvas is never handed over; the next stroke takes its paint over.
        LineStroke(false);
        // Has to follow at once. Until a step is handed over, the canvas holds paint that no entry
        // of canvases_ knows, and an undo in between would be compared with the wrong picture.
        BitmapStroke(DrawMode::CustomBrush);
        break;
      default: {
        // Locked strokes: the area comes from this stroke's press or from an earlier one.
        auto& e = *s_.paint;
        // Two steps come from this case: this bitmap stroke is handed over before the vector
        // stroke begins.
        BitmapStroke(DrawMode::CustomBrush);
        e.useLockArea = true;
        e.useThreshold = Bool();
        e.useMaskLayerOnly = Bool();
        VectorStroke();
        break;
      }
    }
  }

  // Hands the open step over and records what the history now holds.
  void Finish() {
    auto& e = *s_.paint;
    Record::HandOver(e);
    redo_.clear();  // a new step ends what could be redone
    ids_.push_back(nextId_);
    StepInfo info;
    info.id = nextId_++;
    // The model marks every paint step as 0, whatever its real type, because the checks only need
    // to tell it from the negative sticker types. Failure messages show 0 for these steps as well.
    info.type = 0;
    infos_.push_back(info);
    canvases_.push_back(e.pixels);
  }

  // --- sticker steps -------------------------------------------------------------------------------------------

  engine::GameObject* NewSticker() {
    engine::GameObject* sticker = s_.eng.activeScene().CreateObject("Sticker" + std::to_string(stickers_.size()));
    // Starts hidden, so the check after undoing a removal cannot pass merely because the frame was
    // never switched off.
    sticker->CreateChild("Frame")->SetActive(false);
    stickers_.push_back(sticker);
    return sticker;
  }

  void StickerStep() {
    std::vector<engine::GameObject*> shown;
    for (auto* st : stickers_)
      if (st->activeSelf()) shown.push_back(st);
    auto step = std::make_shared<Tinctor::UStep>();
    StepInfo info;
    info.id = nextId_++;
    // With no sticker showing, the only possible action is to create one; otherwise creating,
    // changing and hiding are equally likely.
    const int kind = shown.empty() ? 0 : Int(0, 2);
    if (kind == 0) {
      info.sticker = NewSticker();
      Tinctor::StickerSelection::SelectSticker(info.sticker);
      step->type = -1;
    } else {
      info.sticker = shown[static_cast<std::size_t>(Int(0, static_cast<int>(shown.size()) - 1))];
      engine::Transform* t = info.sticker->transform();
      if (kind == 1) {
        step->type = -2;
        step->stickerLocalPos = t->localPosition.xy();
        step->stickerScale = t->localScale;
        step->stickerRotation = t->rotation();
        // The step keeps only x and y, so the expected position has z = 0, which is also what the
        // change below sets.
        info.position = {t->localPosition.x, t->localPosition.y, 0};
        info.scale = t->localScale;
        // Read through rotation() but checked later against localRotation. The two agree because
        // stickers are created directly in the scene, without a rotated parent.
        info.rotation = t->rotation();
      } else {
        step->type = -3;
        // Hidden and not destroyed: the model and the step both keep pointers to the object, and
        // undo must be able to show it again.
        info.sticker->SetActive(false);
        Tinctor::StickerSelection::SelectSticker(nullptr);
      }
    }
    info.type = step->type;
    step->sticker = info.sticker;
    // Goes straight to the manager, since nothing was painted and there is no open stroke to hand
    // over.
    s_.undo->AddStep(step);
    redo_.clear();
    if (kind == 1) {  // the change comes after its step
      engine::Transform* t = info.sticker->transform();
      t->localPosition = {static_cast<float>(Int(-50, 50)), static_cast<float>(Int(-50, 50)), 0};
      t->localScale = {1.0f + static_cast<float>(Int(0, 5)) / 10, 1.0f, 1.0f};
      t->localRotation = engine::Quaternion::Euler(0, 0, static_cast<float>(Int(0, 359)));
    }
    ids_.push_back(info.id);
    infos_.push_back(info);
    // The picture is unchanged, but the entry is needed to keep one canvas per step; undoing the
    // sticker must then leave the pixels alone.
    canvases_.push_back(s_.paint->pixels);
  }

  // --- undo and redo -------------------------------------------------------------------------------------------

  void Undo() {
    if (ids_.empty()) return;
    auto& e = *s_.paint;
    const ToolSnapshot tool = ToolSnapshot::Of(e);
    const StepInfo info = infos_.back();
    // The model steps back first, so that canvases_.back() is the picture the engine has to reach.
    ids_.pop_back();
    infos_.pop_back();
    Bytes after = std::move(canvases_.back());
    canvases_.pop_back();
    s_.undo->UndoLastStep();
    ASSERT_TRUE(SameCanvas(e.pixels, canvases_.back(), e.texWidth)) << Where() << ", undone step type " << info.type;
    ASSERT_TRUE(s_.TextureShowsCanvas()) << Where();
    ASSERT_TRUE(ToolSnapshot::Of(e) == tool) << Where() << ": undo changed the engine's tool";
    ASSERT_EQ(s_.undo->StepCount(), ids_.size()) << Where();
    CheckStickerUndone(info);
    // Keeps the ids that remain: undoing 3 from the history 1, 2, 3 stores its picture together
    // with 1, 2.
    redo_.push_back({info, std::move(after), ids_});
  }

  void CheckStickerUndone(const StepInfo& info) {
    engine::GameObject* st = info.sticker;
    // Undoing a creation hides the sticker and clears the selection, undoing a change restores the
    // saved transform, and undoing a removal shows the sticker, selects it and turns its frame on.
    // These are EXPECTs, so a mismatch is reported and the session goes on.
    switch (info.type) {
      case -1:
        EXPECT_FALSE(st->activeSelf()) << Where();
        EXPECT_EQ(Tinctor::StickerSelection::currentSticker, nullptr) << Where();
        break;
      case -2:
        EXPECT_EQ(st->transform()->localPosition, info.position) << Where();
        EXPECT_EQ(st->transform()->localScale, info.scale) << Where();
        EXPECT_EQ(st->transform()->localRotation, info.rotation) << Where();
        break;
      case -3:
        EXPECT_TRUE(st->activeSelf()) << Where();
        EXPECT_EQ(Tinctor::StickerSelection::currentSticker, st) << Where();
        EXPECT_TRUE(st->children().front()->activeSelf()) << Where();
        break;
      default: break;
    }
  }

  void Redo() {
    if (redo_.empty()) return;
    auto& e = *s_.paint;
    const ToolSnapshot tool = ToolSnapshot::Of(e);
    RedoEntry entry = std::move(redo_.back());
    redo_.pop_back();
    const Bytes before = e.pixels;
    s_.undo->RedoLastStep();
    ASSERT_TRUE(ToolSnapshot::Of(e) == tool) << Where() << ": redo changed the engine's tool";
    // The step does not return to ids_, so steps undone before it no longer match the history they
    // were saved with.
    if (entry.info.type < 0) {  // an undone sticker step is dropped
      ASSERT_EQ(e.pixels, before) << Where();
      ASSERT_EQ(s_.undo->StepCount(), ids_.size()) << Where();
      return;
    }
    // For example, with 1, 2, 3 where 2 is a sticker step, undoing two steps and redoing both
    // drops 2. Step 3 was saved with the history 1, 2 but returns on top of 1 alone, so its old
    // picture is not demanded.
    if (entry.history == ids_) {  // the same history as when it was undone: the very picture comes back
      ASSERT_TRUE(SameCanvas(e.pixels, entry.after, e.texWidth)) << Where() << ", redone step " << entry.info.id;
    }
    ASSERT_TRUE(s_.TextureShowsCanvas()) << Where();
    ids_.push_back(entry.info.id);
    infos_.push_back(entry.info);
    // Takes the engine's own result, which becomes the picture that later undos must return to,
    // even where it was not compared above.
    canvases_.push_back(e.pixels);
    ASSERT_EQ(s_.undo->StepCount(), ids_.size()) << Where();
  }

  void UndoBurstThenRedo() {
    // Up to twelve undos in a row, more than the larger snapshot frequency of 10, so a long burst
    // crosses a snapshot with either setting. Undo and Redo return at once when nothing is left.
    const int n = Int(1, 12);
    for (int i = 0; i < n && !::testing::Test::HasFatalFailure(); ++i) Undo();
    const int back = Int(0, n);
    for (int i = 0; i < back && !::testing::Test::HasFatalFailure(); ++i) Redo();
  }

  // Owns the scene that the sticker pointers below refer to, and is declared first because the
  // constructor body and the other members build on it.
  UndoScene s_;
  std::mt19937 rng_;
  std::vector<std::shared_ptr<engine::Texture2D>> brushes_, patterns_;
  std::vector<Bytes> canvases_;  // canvases_[k]: the canvas after the first k steps of the history
  std::vector<int> ids_;
  std::vector<StepInfo> infos_;
  std::vector<RedoEntry> redo_;
  std::vector<engine::GameObject*> stickers_;
  // Ids are never reused and a redone step keeps its own, so equal id lists mean the same steps in
  // the same order.
  int nextId_ = 1;
  int action_ = 0;
};

struct SessionCase {
  int frequency;
  bool faults;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of SessionCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const SessionCase& c, std::ostream* out) {
  *out << "snapshotFrequency " << c.frequency << (c.faults ? ", failing files" : "");
}

class UndoModel : public ::testing::TestWithParam<SessionCase> {};

TEST_P(UndoModel, UndoAndRedoGiveBackExactlyThePicture) {
  // Five seeds of 300 actions for each of the four cases, 6000 actions in all.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", snapshotFrequency " + std::to_string(GetParam().frequency) +
                 (GetParam().faults ? ", failing snapshot files" : ""));
    engine::LogCapture quiet;
    // The session is a temporary that ends with this statement, so each seed starts with a fresh
    // engine, history and snapshot folder.
    Session(seed, GetParam().frequency, GetParam().faults).Run(300);
    // Stops at the first broken seed, so that its messages are not followed by those of sessions
    // started after a failure.
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, UndoModel,
                         ::testing::Values(SessionCase{3, false}, SessionCase{10, false}, SessionCase{3, true},
                                           SessionCase{10, true}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ from one another, hence forms such as Frequency3 and
                           // Frequency3FailingFiles.
                           return "Frequency" + std::to_string(info.param.frequency) +
                                  (info.param.faults ? "FailingFiles" : "");
                         });

}  // namespace
