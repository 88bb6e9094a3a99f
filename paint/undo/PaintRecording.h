#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"

namespace Tinctor {

// The rasteriser and lock-mask calls a stroke can make, as a recording names them.
enum class PaintOpCode : std::uint8_t {
  DrawCircle,
  DrawPatternCircle,
  DrawRectangle,
  DrawPatternRectangle,
  DrawLine,
  DrawLineWithPattern,
  DrawLineWithVectorBrush,
  DrawCustomBrush2,
  DrawLineWithBrush,
  DrawStampLineWithBrush,
  DrawBitmapPatternCircle,
  DrawLineBrush,
  FloodFill,
  FloodFillWithTreshold,
  FloodFillMaskOnly,
  FloodFillMaskOnlyWithThreshold,
  FloodFillAutoMaskWithThreshold,
  CreateAreaLockMask,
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
  std::int32_t size = 0;    // tile calls: size; RestoreLockMask: index into lockMasks
  std::uint32_t state = 0;  // index into PaintRecording::states
  std::uint32_t tileCopy = 0;  // kTileOwnCopy: index into PaintRecording::tiles
  PaintOpCode code = PaintOpCode::DrawCircle;
  std::uint8_t tile = kTileCustomBrushBytes;
  bool isPattern = false;
};

// The scalar engine settings the rasterisers and fills read.
struct ToolSettings {
  engine::Color32 paintColor;
  engine::Color32 clearColor;
  std::int32_t brushSize = 0;
  std::int32_t customBrushWidth = 0;
  std::int32_t customBrushHeight = 0;
  std::int32_t customPatternWidth = 0;
  std::int32_t customPatternHeight = 0;
  float brushAlphaStrength = 0;
  BrushProperties brushMode = BrushProperties::Clear;
  std::uint8_t paintThreshold = 0;
  bool useAdditiveColors = false;
  bool useLockArea = false;
  bool canDrawOnBlack = false;
  bool useCustomBrushAlpha = false;
  bool useMaskLayerOnly = false;
  bool useThreshold = false;
  bool operator==(const ToolSettings&) const = default;

  // Returns the settings the engine holds now.
  static ToolSettings Read(const Tinctor& engine);
  // Writes the settings into the engine.
  void Apply(Tinctor& engine) const;
};

// The buffers a state may carry; each is copied only when an operation of the state reads it.
enum ToolBuffer : std::uint8_t { kBrushBytes = 0, kPatternBytes = 1, kMaskPixels = 2, kToolBufferCount = 3 };

// Everything a run of operations read from the engine: settings, the brush image (its width spaces stamp lines)
// and shared copies of the brush, pattern and mask bytes.
struct ToolState {
  ToolSettings settings;
  std::shared_ptr<engine::Texture2D> customBrush;
  std::shared_ptr<const Bytes> buffers[kToolBufferCount];
};

// A byte buffer stored as runs of equal 4-byte words (lock masks are long runs of zeros and ones).
class RunLengthBytes {
public:
  // Returns the encoding of bytes.
  static RunLengthBytes Encode(const Bytes& bytes);
  // Returns the bytes that were encoded.
  Bytes Decode() const;
  std::size_t size() const { return size_; }

private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs_;  // word value, number of words
  Bytes tail_;                                                 // bytes after the last whole word
  std::size_t size_ = 0;
};

// Shares equal byte buffers between recordings, so a history of strokes with one brush holds one copy of it.
class BytesPool {
public:
  // Returns a shared copy of bytes: an earlier one with equal content while it is still alive, else a new one.
  std::shared_ptr<const Bytes> Intern(const Bytes& bytes);

private:
  std::vector<std::weak_ptr<const Bytes>> entries_;
};

// The calls a step made, in order, with the engine state each one read, so that replay can make them again
// and get the same bytes. Built by the recording path (paint/StrokeRecorder.h), played by PlayRecording.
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

// Keeps the engine's settings and buffers while a replay overwrites them and gives them back when it ends, so
// that after undo or redo the engine has exactly the tool it had before. Buffers are moved out only when the
// replay replaces them.
class ReplayEngineGuard {
public:
  explicit ReplayEngineGuard(Tinctor& engine);
  ~ReplayEngineGuard();
  ReplayEngineGuard(const ReplayEngineGuard&) = delete;
  ReplayEngineGuard& operator=(const ReplayEngineGuard&) = delete;

  // Called before the replay replaces the engine buffer `member`; keeps the original the first time.
  void Keep(Bytes Tinctor::*member);
  // The original of `member` when it was kept, else null.
  const Bytes* Original(Bytes Tinctor::*member) const;

private:
  struct Kept {
    Bytes Tinctor::*member;
    Bytes bytes;
  };
  Tinctor& engine_;
  ToolSettings settings_;
  std::shared_ptr<engine::Texture2D> customBrush_, pattenTexture_;
  std::int32_t customBrushWidthHalf_;
  DrawMode drawMode_;
  VectorBrush vectorBrushType_;
  bool connectBrushStokes_, useMaskImage_, isLinePaint_, isPatternLine_, useSmartFloodFill_;
  std::int32_t lineEdgeSize_;
  std::vector<Kept> kept_;
};

// Makes the calls of recording again on engine, each with the state it read when it was recorded.
void PlayRecording(const PaintRecording& recording, Tinctor& engine, ReplayEngineGuard& guard);

}  // namespace Tinctor
