#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"

// The recording path of the stroke drivers. Each drawing function paints exactly as the tool of the same name
// (Tools::VectorBrushesTools, Tools::BitmapBrushesTools, Tools::FloodFillTools, Tinctor::CreateAreaLockMask)
// and also appends the call, with the engine state it reads, to the open step `engine.drawUndoStep`. While no
// step is open and undo is on, calls go to the undo manager's pending recording, which the next step takes
// over, so a driver may draw first and start its step afterwards in the same stroke. Undo replay and redo
// repeat the recorded calls, which gives back the very bytes the stroke painted. Every rasteriser call and every
// change of the lock mask during a stroke must go through here for that to hold.
//
// A driver: widens brushSize first where it does (line strokes), then StartStep(engine, type) (or draws first and
// starts the step in the same frame), draws with the functions below, appends positions to drawCoordinates as
// before, and on release HandOver(engine).
namespace Tinctor::Record {

// Starts a step of `type` with the engine's settings and makes it drawUndoStep. The step takes over the calls
// of a step it replaces (one never handed over) and those made while no step was open. Returns the step.
std::shared_ptr<UStep> StartStep(Tinctor& engine, std::int32_t type);
// Hands drawUndoStep to AddStep of the engine's undoController and closes it; does nothing without a step.
void HandOver(Tinctor& engine);

// One drawing function per recorded operation, named and documented in paint/undo/RecordedOps.def, with the
// arguments of its kind.
#define CM_DECLARE_Point(Name) void Name(std::int32_t x, std::int32_t y, Tinctor& engine);
#define CM_DECLARE_Segment(Name) void Name(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);
#define CM_DECLARE_LockWrite(Name) CM_DECLARE_Point(Name)
#define CM_DECLARE_TilePoint(Name) \
  void Name(std::int32_t x, std::int32_t y, const Bytes& tile, std::int32_t size, Tinctor& engine);
#define CM_DECLARE_TileSegment(Name)                                                                          \
  void Name(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern, const Bytes& tile, \
            Tinctor& engine);
#define CM_RECORDED_OP(Code, Name, Args, Reads, ReadsLock, Tool) CM_DECLARE_##Args(Name)
#include "paint/undo/RecordedOps.def"
#undef CM_RECORDED_OP
#undef CM_DECLARE_Point
#undef CM_DECLARE_Segment
#undef CM_DECLARE_LockWrite
#undef CM_DECLARE_TilePoint
#undef CM_DECLARE_TileSegment

// The fill dispatches of the drivers; each records the variant it actually calls.
// The fill chosen by useSmartFloodFill, then useThreshold and useMaskLayerOnly.
void FillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine);
// The fill chosen by useThreshold and useMaskLayerOnly alone (the automatic-mask fill is never used).
void OrdinaryFillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine);

}  // namespace Tinctor::Record
