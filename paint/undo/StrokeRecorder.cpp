#include "paint/undo/StrokeRecorder.h"

#include <utility>

#include "engine/core/Log.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace Tinctor::Record {

namespace {

using Tools::BitmapBrushesTools;
using Tools::FloodFillTools;
using Tools::VectorBrushesTools;

constexpr unsigned kReadsBrush = 1u << kBrushBytes;
constexpr unsigned kReadsPattern = 1u << kPatternBytes;
constexpr unsigned kReadsMask = 1u << kMaskPixels;

// Where the calls of this moment are recorded: the open step, else the manager's pending recording; none
// while undo is off.
PaintRecording* Target(Tinctor& e) {
  if (e.drawUndoStep) return &e.drawUndoStep->recording;
  if (e.undoEnabled && e.undoController) return &e.undoController->PendingRecording();
  return nullptr;
}

BytesPool* Pool(Tinctor& e) { return e.undoController ? &e.undoController->SharedBytes() : nullptr; }

// What the brush stamp reads besides the brush: the tile in Pattern mode, the mask image when it guards black.
unsigned StampReads(const Tinctor& e) {
  unsigned reads = kReadsBrush;
  if (e.brushMode == BrushProperties::Pattern) reads |= kReadsPattern;
  if (!e.canDrawOnBlack && e.useMaskLayerOnly) reads |= kReadsMask;
  return reads;
}

// Records a call that reads the lock mask while useLockArea is set and returns the operation.
PaintOp* RecordRead(Tinctor& e, PaintOpCode code, unsigned reads, bool readsLock) {
  PaintRecording* rec = Target(e);
  if (!rec) return nullptr;
  if (readsLock && e.useLockArea) rec->WillReadLockMask(e);
  return &rec->Add(code, reads, e, Pool(e));
}

void Point(PaintOp* op, std::int32_t x, std::int32_t y) {
  if (!op) return;
  op->x = x;
  op->y = y;
}

void Segment(PaintOp* op, engine::Vector2 start, engine::Vector2 end) {
  if (!op) return;
  op->start = start;
  op->end = end;
}

// Names the tile of a tile call: one of the engine's two buffers, else a copy kept in the step.
void Tile(PaintOp* op, const Bytes& source, Tinctor& e) {
  if (!op) return;
  if (&source == &e.customBrushBytes) {
    op->tile = kTileCustomBrushBytes;
  } else if (&source == &e.patternBrushBytes) {
    op->tile = kTilePatternBrushBytes;
  } else {
    op->tile = kTileOwnCopy;
    op->tileCopy = Target(e)->AddTile(source, Pool(e));
  }
}

unsigned TileReads(const Bytes& source, const Tinctor& e) {
  if (&source == &e.customBrushBytes) return kReadsBrush;
  if (&source == &e.patternBrushBytes) return kReadsPattern;
  return 0;
}

// Records and runs a call that may replace the lock mask. The engine's mask is set aside for the call: when the
// call leaves it alone (an early exit) it comes back, and the step knows it did not make the mask it has.
template <class Call>
void RecordLockWrite(Tinctor& e, PaintOpCode code, unsigned reads, std::int32_t x, std::int32_t y, Call call) {
  PaintRecording* rec = Target(e);
  if (!rec) {
    call();
    return;
  }
  Point(&rec->Add(code, reads, e, Pool(e)), x, y);
  Bytes previous = std::move(e.lockMaskPixels);
  e.lockMaskPixels.clear();
  call();
  const bool replaced = !e.lockMaskPixels.empty();
  if (!replaced) e.lockMaskPixels = std::move(previous);
  rec->LockMaskWritten(replaced);
}

}  // namespace

std::shared_ptr<UStep> StartStep(Tinctor& engine, std::int32_t type) {
  auto step = std::make_shared<UStep>();
  step->type = type;
  step->recorded = true;
  step->SetStepPropertiesFromEngine(engine);
  // The paint of a step that was never handed over, and paint made before this step opened, stays on the
  // canvas: it belongs to this step, so that replay draws it too.
  if (engine.undoController) step->recording = std::move(engine.undoController->PendingRecording());
  if (engine.drawUndoStep) step->recording.Append(std::move(engine.drawUndoStep->recording));
  if (engine.undoController) engine.undoController->PendingRecording().Clear();
  engine.drawUndoStep = step;
  return step;
}

void HandOver(Tinctor& engine) {
  if (!engine.drawUndoStep) return;
  if (engine.undoController)
    engine.undoController->AddStep(engine.drawUndoStep);
  else
    engine::Log::Warning("TNC: a finished step has no undo manager to go to; it is dropped");
  engine.drawUndoStep.reset();
}

void DrawCircle(std::int32_t x, std::int32_t y, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::DrawCircle, 0, true), x, y);
  VectorBrushesTools::DrawCircle(x, y, engine);
}

void DrawPatternCircle(std::int32_t x, std::int32_t y, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::DrawPatternCircle, kReadsPattern, true), x, y);
  VectorBrushesTools::DrawPatternCircle(x, y, engine);
}

void DrawRectangle(std::int32_t px, std::int32_t py, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::DrawRectangle, 0, false), px, py);
  VectorBrushesTools::DrawRectangle(px, py, engine);
}

void DrawPatternRectangle(std::int32_t px, std::int32_t py, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::DrawPatternRectangle, kReadsPattern, false), px, py);
  VectorBrushesTools::DrawPatternRectangle(px, py, engine);
}

void DrawLine(engine::Vector2 start, engine::Vector2 end, Tinctor& engine) {
  Segment(RecordRead(engine, PaintOpCode::DrawLine, 0, true), start, end);
  VectorBrushesTools::DrawLine(start, end, engine);
}

void DrawLineWithPattern(engine::Vector2 start, engine::Vector2 end, Tinctor& engine) {
  Segment(RecordRead(engine, PaintOpCode::DrawLineWithPattern, kReadsPattern, true), start, end);
  VectorBrushesTools::DrawLineWithPattern(start, end, engine);
}

void DrawLineWithVectorBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine) {
  Segment(RecordRead(engine, PaintOpCode::DrawLineWithVectorBrush, 0, false), start, end);
  VectorBrushesTools::DrawLineWithVectorBrush(start, end, engine);
}

void DrawCustomBrush2(std::int32_t px, std::int32_t py, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::DrawCustomBrush2, StampReads(engine), true), px, py);
  BitmapBrushesTools::DrawCustomBrush2(px, py, engine);
}

void DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine) {
  Segment(RecordRead(engine, PaintOpCode::DrawLineWithBrush, StampReads(engine), true), start, end);
  BitmapBrushesTools::DrawLineWithBrush(start, end, engine);
}

void DrawStampLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine) {
  Segment(RecordRead(engine, PaintOpCode::DrawStampLineWithBrush, StampReads(engine), true), start, end);
  BitmapBrushesTools::DrawStampLineWithBrush(start, end, engine);
}

void DrawPatternCircle(std::int32_t x, std::int32_t y, const Bytes& patternSource, std::int32_t size,
                       Tinctor& engine) {
  PaintOp* op = RecordRead(engine, PaintOpCode::DrawBitmapPatternCircle, TileReads(patternSource, engine), true);
  Point(op, x, y);
  Tile(op, patternSource, engine);
  if (op) op->size = size;
  BitmapBrushesTools::DrawPatternCircle(x, y, patternSource, size, engine);
}

void DrawLineBrush(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern,
                   const Bytes& patternSource, Tinctor& engine) {
  PaintOp* op =
      RecordRead(engine, PaintOpCode::DrawLineBrush, isPattern ? TileReads(patternSource, engine) : 0, false);
  Segment(op, start, end);
  if (op) {
    op->size = size;
    op->isPattern = isPattern;
    // A plain line never reads its tile: keep no copy of it.
    if (isPattern) Tile(op, patternSource, engine);
  }
  BitmapBrushesTools::DrawLineBrush(start, end, size, isPattern, patternSource, engine);
}

void FloodFill(std::int32_t x, std::int32_t y, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::FloodFill, 0, false), x, y);
  FloodFillTools::FloodFill(x, y, engine);
}

void FloodFillWithTreshold(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordLockWrite(engine, PaintOpCode::FloodFillWithTreshold, 0, x, y,
                  [&] { FloodFillTools::FloodFillWithTreshold(x, y, engine); });
}

void FloodFillMaskOnly(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordLockWrite(engine, PaintOpCode::FloodFillMaskOnly, kReadsMask, x, y,
                  [&] { FloodFillTools::FloodFillMaskOnly(x, y, engine); });
}

void FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordLockWrite(engine, PaintOpCode::FloodFillMaskOnlyWithThreshold, kReadsMask, x, y,
                  [&] { FloodFillTools::FloodFillMaskOnlyWithThreshold(x, y, engine); });
}

void FloodFillAutoMaskWithThreshold(std::int32_t x, std::int32_t y, Tinctor& engine) {
  Point(RecordRead(engine, PaintOpCode::FloodFillAutoMaskWithThreshold, 0, false), x, y);
  FloodFillTools::FloodFillAutoMaskWithThreshold(x, y, engine);
}

void FillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine) {
  if (engine.useSmartFloodFill)
    FloodFillAutoMaskWithThreshold(x, y, engine);
  else
    OrdinaryFillDispatch(x, y, engine);
}

void OrdinaryFillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine) {
  if (engine.useThreshold && engine.useMaskLayerOnly)
    FloodFillMaskOnlyWithThreshold(x, y, engine);
  else if (engine.useThreshold)
    FloodFillWithTreshold(x, y, engine);
  else if (engine.useMaskLayerOnly)
    FloodFillMaskOnly(x, y, engine);
  else
    FloodFill(x, y, engine);
}

void CreateAreaLockMask(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordLockWrite(engine, PaintOpCode::CreateAreaLockMask, engine.useMaskLayerOnly ? kReadsMask : 0, x, y,
                  [&] { engine.CreateAreaLockMask(x, y); });
}

}  // namespace Tinctor::Record
