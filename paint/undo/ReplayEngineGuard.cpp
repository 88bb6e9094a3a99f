/*
 * Moves engine buffers aside on first replacement and, in the destructor, puts them back along
 * with the saved settings and tool fields.
 */
#include "paint/undo/ReplayEngineGuard.h"

#include <utility>

namespace Tinctor {

ReplayEngineGuard::ReplayEngineGuard(Tinctor& e)
    : engine_(e),
      settings_(e.settings()),
      customBrush_(e.customBrush),
      pattenTexture_(e.pattenTexture),
      customBrushWidthHalf_(e.customBrushWidthHalf),
      useSmartFloodFill_(e.useSmartFloodFill) {}

ReplayEngineGuard::~ReplayEngineGuard() {
  Tinctor& e = engine_;
  e.settings() = settings_;
  e.customBrush = customBrush_;
  e.pattenTexture = pattenTexture_;
  e.customBrushWidthHalf = customBrushWidthHalf_;
  e.useSmartFloodFill = useSmartFloodFill_;
  // Moving back is safe in this order because Keep stores a member once at most.
  for (Kept& k : kept_) e.*k.member = std::move(k.bytes);
}

void ReplayEngineGuard::Keep(Bytes Tinctor::*member) {
  if (Original(member)) return;
  // This can reallocate kept_, so a pointer got earlier from Original must not be used afterwards.
  kept_.push_back({member, std::move(engine_.*member)});
  (engine_.*member).clear();
}

const Bytes* ReplayEngineGuard::Original(Bytes Tinctor::*member) const {
  for (const Kept& k : kept_)
    if (k.member == member) return &k.bytes;
  return nullptr;
}

}  // namespace Tinctor
