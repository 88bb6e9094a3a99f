#include "paint/undo/PlayRecording.h"

#include <cstdint>

#include "paint/undo/RecordedOps.h"

namespace Tinctor {

namespace {

// The tile a recorded tile call passes: the engine buffer it named, or the recording's own copy.
const Bytes* TileOf(const PaintOp& op, const PaintRecording& recording, const Tinctor& engine) {
  switch (op.tile) {
    case kTileCustomBrushBytes: return &engine.customBrushBytes;
    case kTilePatternBrushBytes: return &engine.patternBrushBytes;
    default: return op.tileCopy < recording.tiles.size() ? recording.tiles[op.tileCopy].get() : nullptr;
  }
}

void ApplyState(const ToolState& state, Tinctor& engine, ReplayEngineGuard& guard) {
  engine.settings() = state.settings;
  engine.customBrush = state.customBrush;
  for (int k = 0; k < kToolBufferCount; ++k) {
    const auto& copy = state.buffers[k];
    Bytes& live = engine.*kToolBufferMembers[k];
    // Usually the engine still holds the same bytes (the same brush): then nothing is copied.
    if (!copy || live == *copy) continue;
    guard.Keep(kToolBufferMembers[k]);
    live = *copy;
  }
}

// Runs a call that may replace the lock mask. The first time, the engine's own mask is kept aside; a call that
// leaves the mask alone (an early exit) then gets the kept one back.
template <class Call>
void ReplayLockWrite(Tinctor& engine, ReplayEngineGuard& guard, Call call) {
  const bool firstWrite = guard.Original(&Tinctor::lockMaskPixels) == nullptr;
  guard.Keep(&Tinctor::lockMaskPixels);
  call();
  if (firstWrite && engine.lockMaskPixels.empty()) engine.lockMaskPixels = *guard.Original(&Tinctor::lockMaskPixels);
}

}  // namespace

// How each kind of arguments plays: the tool again, with the arguments the operation kept.
#define CM_PLAY_Point(Code, Tool) \
  case PaintOpCode::Code:         \
    Tool(op.x, op.y, e);          \
    break;
#define CM_PLAY_Segment(Code, Tool) \
  case PaintOpCode::Code:           \
    Tool(op.start, op.end, e);      \
    break;
#define CM_PLAY_LockWrite(Code, Tool)                        \
  case PaintOpCode::Code:                                    \
    ReplayLockWrite(e, guard, [&] { Tool(op.x, op.y, e); }); \
    break;
#define CM_PLAY_TilePoint(Code, Tool)                                                      \
  case PaintOpCode::Code:                                                                  \
    if (const Bytes* tile = TileOf(op, recording, e)) Tool(op.x, op.y, *tile, op.size, e); \
    break;
#define CM_PLAY_TileSegment(Code, Tool)                                                                        \
  case PaintOpCode::Code:                                                                                      \
    if (const Bytes* tile = TileOf(op, recording, e)) Tool(op.start, op.end, op.size, op.isPattern, *tile, e); \
    break;

void PlayRecording(const PaintRecording& recording, Tinctor& e, ReplayEngineGuard& guard) {
  std::uint32_t applied = UINT32_MAX;
  for (const PaintOp& op : recording.ops) {
    if (op.code == PaintOpCode::RestoreLockMask) {
      guard.Keep(&Tinctor::lockMaskPixels);
      if (op.size >= 0 && static_cast<std::size_t>(op.size) < recording.lockMasks.size())
        e.lockMaskPixels = recording.lockMasks[static_cast<std::size_t>(op.size)].Decode();
      continue;
    }
    if (op.state >= recording.states.size()) continue;
    if (op.state != applied) {
      ApplyState(recording.states[op.state], e, guard);
      applied = op.state;
    }
    switch (op.code) {
#define CM_RECORDED_OP(Code, Name, Args, Reads, ReadsLock, Tool) CM_PLAY_##Args(Code, Tool)
#include "paint/undo/RecordedOps.def"
#undef CM_RECORDED_OP
      case PaintOpCode::RestoreLockMask: break;
    }
  }
}

}  // namespace Tinctor
