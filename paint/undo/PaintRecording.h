#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "paint/Tinctor.h"
#include "paint/undo/BytesPool.h"
#include "paint/undo/PaintOp.h"
#include "paint/undo/RunLengthBytes.h"
#include "paint/undo/ToolState.h"

namespace Tinctor {

// The calls a step made, in order, with the engine state each one read, so that replay can make them again
// and get the same bytes. Built by the recording path (paint/undo/StrokeRecorder.h), played by PlayRecording
// (paint/undo/PlayRecording.h).
class PaintRecording {
public:
  std::vector<PaintOp> ops;
  std::vector<ToolState> states;
  std::vector<std::shared_ptr<const Bytes>> tiles;  // tiles that were neither engine buffer
  std::vector<RunLengthBytes> lockMasks;            // lock masks found at a first read

  bool empty() const { return ops.empty(); }
  // Appends the operations of a later recording, keeping their order after ours.
  void Append(PaintRecording&& later);
  void Clear() { *this = PaintRecording(); }

  // Appends an operation of code that reads the buffers in `reads` (bit per ToolBuffer), capturing the state
  // it reads from engine; returns the operation, ready for its arguments. pool may be null.
  PaintOp& Add(PaintOpCode code, unsigned reads, Tinctor& engine, BytesPool* pool);
  // Records that an operation is about to read the lock mask: captures the mask unless this recording already
  // made or captured the one the engine holds.
  void WillReadLockMask(Tinctor& engine);
  // Records whether an operation that may replace the lock mask did replace it.
  void LockMaskWritten(bool replaced) { lockKnown_ = lockKnown_ || replaced; }
  // Returns the index of a shared copy of tile.
  std::uint32_t AddTile(const Bytes& tile, BytesPool* pool);

private:
  struct LiveBuffer {
    const void* owner = nullptr;  // the image the bytes came from
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool operator==(const LiveBuffer&) const = default;
  };
  static LiveBuffer Live(const Tinctor& engine, ToolBuffer buffer);

  LiveBuffer live_[kToolBufferCount];  // which engine buffers the newest state's copies were taken from
  bool lockKnown_ = false;             // the engine's lock mask is one this recording made or captured
};

}  // namespace Tinctor
