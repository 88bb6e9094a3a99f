#include "paint/undo/StrokeRecorder.h"

#include <utility>

#include "engine/core/Log.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/RecordedOps.h"
#include "paint/tools/FillChoice.h"

namespace Tinctor::Record {

namespace {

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
// call leaves it alone (an early exit) it comes back, and the step knows it did not make the mask it has. A
// call that makes a new mask may make it of the old one's bytes, which nothing holds any more (recordings keep
// copies of the masks they read), instead of a new array it must zero whole.
template <class Call>
void RecordLockWrite(Tinctor& e, PaintOpCode code, unsigned reads, std::int32_t x, std::int32_t y, Call call) {
  PaintRecording* rec = Target(e);
  if (!rec) {
    call();
    return;
  }
  Point(&rec->Add(code, reads, e, Pool(e)), x, y);
  e.fillWorkspace.OfferLockMask(std::move(e.lockMaskPixels));
  e.lockMaskPixels.clear();
  call();
  Bytes previous = e.fillWorkspace.TakeOfferedLockMask();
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

// How each kind of arguments records: the operation with what it reads and its arguments, then the tool.
#define CM_RECORD_Point(Code, Name, Reads, ReadsLock, Tool)          \
  void Name(std::int32_t x, std::int32_t y, Tinctor& e) {            \
    Point(RecordRead(e, PaintOpCode::Code, Reads, ReadsLock), x, y); \
    Tool(x, y, e);                                                   \
  }
#define CM_RECORD_Segment(Code, Name, Reads, ReadsLock, Tool)                \
  void Name(engine::Vector2 start, engine::Vector2 end, Tinctor& e) {        \
    Segment(RecordRead(e, PaintOpCode::Code, Reads, ReadsLock), start, end); \
    Tool(start, end, e);                                                     \
  }
#define CM_RECORD_LockWrite(Code, Name, Reads, ReadsLock, Tool)                 \
  void Name(std::int32_t x, std::int32_t y, Tinctor& e) {                       \
    RecordLockWrite(e, PaintOpCode::Code, Reads, x, y, [&] { Tool(x, y, e); }); \
  }
#define CM_RECORD_TilePoint(Code, Name, Reads, ReadsLock, Tool)                                 \
  void Name(std::int32_t x, std::int32_t y, const Bytes& tile, std::int32_t size, Tinctor& e) { \
    PaintOp* op = RecordRead(e, PaintOpCode::Code, Reads, ReadsLock);                           \
    Point(op, x, y);                                                                            \
    Tile(op, tile, e);                                                                          \
    if (op) op->size = size;                                                                    \
    Tool(x, y, tile, size, e);                                                                  \
  }
#define CM_RECORD_TileSegment(Code, Name, Reads, ReadsLock, Tool)                                             \
  void Name(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern, const Bytes& tile, \
            Tinctor& e) {                                                                                     \
    PaintOp* op = RecordRead(e, PaintOpCode::Code, Reads, ReadsLock);                                         \
    Segment(op, start, end);                                                                                  \
    if (op) {                                                                                                 \
      op->size = size;                                                                                        \
      op->isPattern = isPattern;                                                                              \
      /* A plain line never reads its tile: keep no copy of it. */                                            \
      if (isPattern) Tile(op, tile, e);                                                                       \
    }                                                                                                         \
    Tool(start, end, size, isPattern, tile, e);                                                               \
  }
#define CM_RECORDED_OP(Code, Name, Args, Reads, ReadsLock, Tool) CM_RECORD_##Args(Code, Name, Reads, ReadsLock, Tool)
#include "paint/undo/RecordedOps.def"
#undef CM_RECORDED_OP

namespace {

void RecordedFill(Tools::FillVariant variant, std::int32_t x, std::int32_t y, Tinctor& engine) {
  using Tools::FillVariant;
  switch (variant) {
    case FillVariant::FloodFill: FloodFill(x, y, engine); return;
    case FillVariant::FloodFillWithTreshold: FloodFillWithTreshold(x, y, engine); return;
    case FillVariant::FloodFillMaskOnly: FloodFillMaskOnly(x, y, engine); return;
    case FillVariant::FloodFillMaskOnlyWithThreshold: FloodFillMaskOnlyWithThreshold(x, y, engine); return;
    case FillVariant::FloodFillAutoMaskWithThreshold: FloodFillAutoMaskWithThreshold(x, y, engine); return;
  }
}

}  // namespace

void FillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordedFill(Tools::FillVariantOf(engine), x, y, engine);
}

void OrdinaryFillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine) {
  RecordedFill(Tools::FillVariantOf(false, engine.useThreshold, engine.useMaskLayerOnly), x, y, engine);
}

}  // namespace Tinctor::Record
