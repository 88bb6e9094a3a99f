/*
 * Builds and joins recordings whose operations refer to engine states, own tiles and lock masks by
 * index. Add copies a tool buffer only once an operation reads it, and opens a new state when the
 * settings, the brush or a captured buffer no longer match the newest one. live_ remembers which
 * engine buffers the newest state was copied from, so Append has to take it over along with the
 * later states.
 */
#include "paint/undo/PaintRecording.h"

#include <algorithm>
#include <iterator>

namespace Tinctor {

namespace {

std::shared_ptr<const Bytes> Share(const Bytes& bytes, BytesPool* pool) {
  return pool ? pool->Intern(bytes) : std::make_shared<const Bytes>(bytes);
}

}  // namespace

void PaintRecording::Append(PaintRecording&& later) {
  if (later.ops.empty() && later.states.empty()) return;
  if (ops.empty() && states.empty()) {
    *this = std::move(later);
    later.Clear();
    return;
  }
  const bool laterHasStates = !later.states.empty();
  // The later recording counts its indexes from 0, so each moves up by what is already held here:
  // with 3 tiles held, its tile 1 becomes tile 4.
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
  // Without later states the newest state is still ours, and live_ goes on describing it.
  if (laterHasStates)
    for (int k = 0; k < kToolBufferCount; ++k) live_[k] = later.live_[k];
  lockKnown_ = lockKnown_ || later.lockKnown_;
  later.Clear();
}

PaintRecording::LiveBuffer PaintRecording::Live(const Tinctor& e, ToolBuffer buffer) {
  const Bytes& bytes = e.*kToolBufferMembers[buffer];
  const void* owner = buffer == kBrushBytes     ? static_cast<const void*>(e.customBrush.get())
                      : buffer == kPatternBytes ? static_cast<const void*>(e.pattenTexture.get())
                                                : nullptr;
  return {owner, bytes.data(), bytes.size()};
}

PaintOp& PaintRecording::Add(PaintOpCode code, unsigned reads, Tinctor& engine, BytesPool* pool) {
  const ToolSettings& settings = engine.settings();
  bool fresh =
      states.empty() || !(states.back().settings == settings) || states.back().customBrush != engine.customBrush;
  // A buffer replaced under the same settings (another brush of the same size) needs a state of its own too.
  for (int k = 0; k < kToolBufferCount && !fresh; ++k)
    if ((reads >> k & 1u) && states.back().buffers[k] && !(live_[k] == Live(engine, static_cast<ToolBuffer>(k))))
      fresh = true;
  if (fresh) {
    if (states.empty()) states.reserve(4);
    // Copies whose source is still the buffer in the engine move on to the new state, so a change
    // of settings alone does not copy them again.
    ToolState next{settings, engine.customBrush, {}};
    if (!states.empty())
      for (int k = 0; k < kToolBufferCount; ++k)
        if (states.back().buffers[k] && live_[k] == Live(engine, static_cast<ToolBuffer>(k)))
          next.buffers[k] = states.back().buffers[k];
    states.push_back(std::move(next));
  }
  ToolState& current = states.back();
  for (int k = 0; k < kToolBufferCount; ++k) {
    // One bit per buffer: reads = 2 asks for buffer 1 only. A buffer this state already holds is
    // not captured twice.
    if (!(reads >> k & 1u) || current.buffers[k]) continue;
    current.buffers[k] = Share(engine.*kToolBufferMembers[k], pool);
    live_[k] = Live(engine, static_cast<ToolBuffer>(k));
  }
  // Strokes add an operation per stamp: grow in large steps.
  if (ops.capacity() == ops.size()) ops.reserve(std::max<std::size_t>(64, ops.size() * 2));
  // The returned reference points into ops, so it is good only until the next operation is
  // appended.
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
  // Without a state yet the index is 0, the one the first Add will create.
  op.state = states.empty() ? 0 : static_cast<std::uint32_t>(states.size() - 1);
  lockKnown_ = true;
}

std::uint32_t PaintRecording::AddTile(const Bytes& tile, BytesPool* pool) {
  tiles.push_back(Share(tile, pool));
  return static_cast<std::uint32_t>(tiles.size() - 1);
}

}  // namespace Tinctor
