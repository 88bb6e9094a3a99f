#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Tinctor {

// The rasteriser and lock-mask calls a stroke can make, as a recording names them (paint/undo/RecordedOps.def).
enum class PaintOpCode : std::uint8_t {
#define CM_RECORDED_OP(Code, Name, Args, Reads, ReadsLock, Tool) Code,
#include "paint/undo/RecordedOps.def"
#undef CM_RECORDED_OP
  RestoreLockMask,  // puts back the lock mask the stroke found when it first read one
};

// Where the tile of DrawBitmapPatternCircle and DrawLineBrush came from.
enum : std::uint8_t { kTileCustomBrushBytes = 0, kTilePatternBrushBytes = 1, kTileOwnCopy = 2 };

// One recorded call with its arguments. Point calls use x, y; line calls start, end.
struct PaintOp {
  engine::Vector2 start;
  engine::Vector2 end;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t size = 0;       // tile calls: size; RestoreLockMask: index into lockMasks
  std::uint32_t state = 0;     // index into PaintRecording::states
  std::uint32_t tileCopy = 0;  // kTileOwnCopy: index into PaintRecording::tiles
  PaintOpCode code = PaintOpCode::DrawCircle;
  std::uint8_t tile = kTileCustomBrushBytes;
  bool isPattern = false;
};

}  // namespace Tinctor
