#include "paint/undo/PaintRecording.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace Tinctor {

namespace {

using Tools::BitmapBrushesTools;
using Tools::FloodFillTools;
using Tools::VectorBrushesTools;

Bytes Tinctor::*const kBufferMembers[kToolBufferCount] = {&Tinctor::customBrushBytes, &Tinctor::patternBrushBytes,
                                                          &Tinctor::maskPixels};

std::shared_ptr<const Bytes> Share(const Bytes& bytes, BytesPool* pool) {
  return pool ? pool->Intern(bytes) : std::make_shared<const Bytes>(bytes);
}

// The tile a recorded tile call passes: the engine buffer it named, or the recording's own copy.
const Bytes* TileOf(const PaintOp& op, const PaintRecording& recording, const Tinctor& engine) {
  switch (op.tile) {
    case kTileCustomBrushBytes: return &engine.customBrushBytes;
    case kTilePatternBrushBytes: return &engine.patternBrushBytes;
    default: return op.tileCopy < recording.tiles.size() ? recording.tiles[op.tileCopy].get() : nullptr;
  }
}

void ApplyState(const ToolState& state, Tinctor& engine, ReplayEngineGuard& guard) {
  state.settings.Apply(engine);
  engine.customBrush = state.customBrush;
  for (int k = 0; k < kToolBufferCount; ++k) {
    const auto& copy = state.buffers[k];
    Bytes& live = engine.*kBufferMembers[k];
    // Usually the engine still holds the same bytes (the same brush): then nothing is copied.
    if (!copy || live == *copy) continue;
    guard.Keep(kBufferMembers[k]);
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

ToolSettings ToolSettings::Read(const Tinctor& e) {
  ToolSettings s;
  s.paintColor = e.paintColor;
  s.clearColor = e.clearColor;
  s.brushSize = e.brushSize;
  s.customBrushWidth = e.customBrushWidth;
  s.customBrushHeight = e.customBrushHeight;
  s.customPatternWidth = e.customPatternWidth;
  s.customPatternHeight = e.customPatternHeight;
  s.brushAlphaStrength = e.brushAlphaStrength;
  s.brushMode = e.brushMode;
  s.paintThreshold = e.paintThreshold;
  s.useAdditiveColors = e.useAdditiveColors;
  s.useLockArea = e.useLockArea;
  s.canDrawOnBlack = e.canDrawOnBlack;
  s.useCustomBrushAlpha = e.useCustomBrushAlpha;
  s.useMaskLayerOnly = e.useMaskLayerOnly;
  s.useThreshold = e.useThreshold;
  return s;
}

void ToolSettings::Apply(Tinctor& e) const {
  e.paintColor = paintColor;
  e.clearColor = clearColor;
  e.brushSize = brushSize;
  e.customBrushWidth = customBrushWidth;
  e.customBrushHeight = customBrushHeight;
  e.customPatternWidth = customPatternWidth;
  e.customPatternHeight = customPatternHeight;
  e.brushAlphaStrength = brushAlphaStrength;
  e.brushMode = brushMode;
  e.paintThreshold = paintThreshold;
  e.useAdditiveColors = useAdditiveColors;
  e.useLockArea = useLockArea;
  e.canDrawOnBlack = canDrawOnBlack;
  e.useCustomBrushAlpha = useCustomBrushAlpha;
  e.useMaskLayerOnly = useMaskLayerOnly;
  e.useThreshold = useThreshold;
}

RunLengthBytes RunLengthBytes::Encode(const Bytes& bytes) {
  RunLengthBytes out;
  out.size_ = bytes.size();
  const std::size_t words = bytes.size() / 4;
  for (std::size_t i = 0; i < words; ++i) {
    std::uint32_t w;
    std::memcpy(&w, bytes.data() + 4 * i, 4);
    if (!out.runs_.empty() && out.runs_.back().first == w)
      ++out.runs_.back().second;
    else
      out.runs_.emplace_back(w, 1);
  }
  out.tail_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(4 * words), bytes.end());
  return out;
}

Bytes RunLengthBytes::Decode() const {
  Bytes out(size_);
  std::uint8_t* p = out.data();
  for (const auto& [word, count] : runs_) {
    if (word == 0) {
      p += 4 * static_cast<std::size_t>(count);  // already zero
      continue;
    }
    for (std::uint32_t i = 0; i < count; ++i, p += 4) std::memcpy(p, &word, 4);
  }
  std::copy(tail_.begin(), tail_.end(), p);
  return out;
}

std::shared_ptr<const Bytes> BytesPool::Intern(const Bytes& bytes) {
  std::erase_if(entries_, [](const std::weak_ptr<const Bytes>& w) { return w.expired(); });
  for (const auto& weak : entries_)
    if (auto shared = weak.lock(); shared && *shared == bytes) return shared;
  auto copy = std::make_shared<const Bytes>(bytes);
  entries_.push_back(copy);
  return copy;
}

void PaintRecording::Append(PaintRecording&& later) {
  if (later.ops.empty() && later.states.empty()) return;
  if (ops.empty() && states.empty()) {
    *this = std::move(later);
    later.Clear();
    return;
  }
  const bool laterHasStates = !later.states.empty();
  const auto stateBase = static_cast<std::uint32_t>(states.size());
  const auto tileBase = static_cast<std::uint32_t>(tiles.size());
  const auto maskBase = static_cast<std::int32_t>(lockMasks.size());
  ops.reserve(ops.size() + later.ops.size());
  for (PaintOp op : later.ops) {
    op.state += stateBase;
    if (op.tile == kTileOwnCopy) op.tileCopy += tileBase;
    if (op.code == PaintOpCode::RestoreLockMask) op.size += maskBase;
    ops.push_back(op);
  }
  std::move(later.states.begin(), later.states.end(), std::back_inserter(states));
  std::move(later.tiles.begin(), later.tiles.end(), std::back_inserter(tiles));
  std::move(later.lockMasks.begin(), later.lockMasks.end(), std::back_inserter(lockMasks));
  if (laterHasStates)
    for (int k = 0; k < kToolBufferCount; ++k) live_[k] = later.live_[k];
  lockKnown_ = lockKnown_ || later.lockKnown_;
  later.Clear();
}

PaintRecording::LiveBuffer PaintRecording::Live(const Tinctor& e, ToolBuffer buffer) {
  const Bytes& bytes = e.*kBufferMembers[buffer];
  const void* owner = buffer == kBrushBytes ? static_cast<const void*>(e.customBrush.get())
                      : buffer == kPatternBytes ? static_cast<const void*>(e.pattenTexture.get())
                                                : nullptr;
  return {owner, bytes.data(), bytes.size()};
}

PaintOp& PaintRecording::Add(PaintOpCode code, unsigned reads, Tinctor& engine, BytesPool* pool) {
  const ToolSettings settings = ToolSettings::Read(engine);
  bool fresh =
      states.empty() || !(states.back().settings == settings) || states.back().customBrush != engine.customBrush;
  // A buffer replaced under the same settings (another brush of the same size) needs a state of its own too.
  for (int k = 0; k < kToolBufferCount && !fresh; ++k)
    if ((reads >> k & 1u) && states.back().buffers[k] && !(live_[k] == Live(engine, static_cast<ToolBuffer>(k))))
      fresh = true;
  if (fresh) {
    if (states.empty()) states.reserve(4);
    ToolState next{settings, engine.customBrush, {}};
    if (!states.empty())
      for (int k = 0; k < kToolBufferCount; ++k)
        if (states.back().buffers[k] && live_[k] == Live(engine, static_cast<ToolBuffer>(k)))
          next.buffers[k] = states.back().buffers[k];
    states.push_back(std::move(next));
  }
  ToolState& current = states.back();
  for (int k = 0; k < kToolBufferCount; ++k) {
    if (!(reads >> k & 1u) || current.buffers[k]) continue;
    current.buffers[k] = Share(engine.*kBufferMembers[k], pool);
    live_[k] = Live(engine, static_cast<ToolBuffer>(k));
  }
  // Strokes add an operation per stamp: grow in large steps.
  if (ops.capacity() == ops.size()) ops.reserve(std::max<std::size_t>(64, ops.size() * 2));
  PaintOp& op = ops.emplace_back();
  op.code = code;
  op.state = static_cast<std::uint32_t>(states.size() - 1);
  return op;
}

void PaintRecording::WillReadLockMask(Tinctor& engine) {
  if (lockKnown_) return;
  lockMasks.push_back(RunLengthBytes::Encode(engine.lockMaskPixels));
  PaintOp& op = ops.emplace_back();
  op.code = PaintOpCode::RestoreLockMask;
  op.size = static_cast<std::int32_t>(lockMasks.size() - 1);
  op.state = states.empty() ? 0 : static_cast<std::uint32_t>(states.size() - 1);
  lockKnown_ = true;
}

std::uint32_t PaintRecording::AddTile(const Bytes& tile, BytesPool* pool) {
  tiles.push_back(Share(tile, pool));
  return static_cast<std::uint32_t>(tiles.size() - 1);
}

ReplayEngineGuard::ReplayEngineGuard(Tinctor& e)
    : engine_(e),
      settings_(ToolSettings::Read(e)),
      customBrush_(e.customBrush),
      pattenTexture_(e.pattenTexture),
      customBrushWidthHalf_(e.customBrushWidthHalf),
      drawMode_(e.drawMode),
      vectorBrushType_(e.vectorBrushType),
      connectBrushStokes_(e.connectBrushStokes),
      useMaskImage_(e.useMaskImage),
      isLinePaint_(e.isLinePaint),
      isPatternLine_(e.isPatternLine),
      useSmartFloodFill_(e.useSmartFloodFill),
      lineEdgeSize_(e.lineEdgeSize) {}

ReplayEngineGuard::~ReplayEngineGuard() {
  Tinctor& e = engine_;
  settings_.Apply(e);
  e.customBrush = customBrush_;
  e.pattenTexture = pattenTexture_;
  e.customBrushWidthHalf = customBrushWidthHalf_;
  e.drawMode = drawMode_;
  e.vectorBrushType = vectorBrushType_;
  e.connectBrushStokes = connectBrushStokes_;
  e.useMaskImage = useMaskImage_;
  e.isLinePaint = isLinePaint_;
  e.isPatternLine = isPatternLine_;
  e.useSmartFloodFill = useSmartFloodFill_;
  e.lineEdgeSize = lineEdgeSize_;
  for (Kept& k : kept_) e.*k.member = std::move(k.bytes);
}

void ReplayEngineGuard::Keep(Bytes Tinctor::*member) {
  if (Original(member)) return;
  kept_.push_back({member, std::move(engine_.*member)});
  (engine_.*member).clear();
}

const Bytes* ReplayEngineGuard::Original(Bytes Tinctor::*member) const {
  for (const Kept& k : kept_)
    if (k.member == member) return &k.bytes;
  return nullptr;
}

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
      case PaintOpCode::DrawCircle: VectorBrushesTools::DrawCircle(op.x, op.y, e); break;
      case PaintOpCode::DrawPatternCircle: VectorBrushesTools::DrawPatternCircle(op.x, op.y, e); break;
      case PaintOpCode::DrawRectangle: VectorBrushesTools::DrawRectangle(op.x, op.y, e); break;
      case PaintOpCode::DrawPatternRectangle: VectorBrushesTools::DrawPatternRectangle(op.x, op.y, e); break;
      case PaintOpCode::DrawLine: VectorBrushesTools::DrawLine(op.start, op.end, e); break;
      case PaintOpCode::DrawLineWithPattern: VectorBrushesTools::DrawLineWithPattern(op.start, op.end, e); break;
      case PaintOpCode::DrawLineWithVectorBrush:
        VectorBrushesTools::DrawLineWithVectorBrush(op.start, op.end, e);
        break;
      case PaintOpCode::DrawCustomBrush2: BitmapBrushesTools::DrawCustomBrush2(op.x, op.y, e); break;
      case PaintOpCode::DrawLineWithBrush: BitmapBrushesTools::DrawLineWithBrush(op.start, op.end, e); break;
      case PaintOpCode::DrawStampLineWithBrush:
        BitmapBrushesTools::DrawStampLineWithBrush(op.start, op.end, e);
        break;
      case PaintOpCode::DrawBitmapPatternCircle:
        if (const Bytes* tile = TileOf(op, recording, e))
          BitmapBrushesTools::DrawPatternCircle(op.x, op.y, *tile, op.size, e);
        break;
      case PaintOpCode::DrawLineBrush:
        if (const Bytes* tile = TileOf(op, recording, e))
          BitmapBrushesTools::DrawLineBrush(op.start, op.end, op.size, op.isPattern, *tile, e);
        break;
      case PaintOpCode::FloodFill: FloodFillTools::FloodFill(op.x, op.y, e); break;
      case PaintOpCode::FloodFillWithTreshold:
        ReplayLockWrite(e, guard, [&] { FloodFillTools::FloodFillWithTreshold(op.x, op.y, e); });
        break;
      case PaintOpCode::FloodFillMaskOnly:
        ReplayLockWrite(e, guard, [&] { FloodFillTools::FloodFillMaskOnly(op.x, op.y, e); });
        break;
      case PaintOpCode::FloodFillMaskOnlyWithThreshold:
        ReplayLockWrite(e, guard, [&] { FloodFillTools::FloodFillMaskOnlyWithThreshold(op.x, op.y, e); });
        break;
      case PaintOpCode::FloodFillAutoMaskWithThreshold:
        FloodFillTools::FloodFillAutoMaskWithThreshold(op.x, op.y, e);
        break;
      case PaintOpCode::CreateAreaLockMask:
        ReplayLockWrite(e, guard, [&] { e.CreateAreaLockMask(op.x, op.y); });
        break;
      case PaintOpCode::RestoreLockMask: break;
    }
  }
}

}  // namespace Tinctor
