#include "paint/undo/ReplayEngineGuard.h"

#include <utility>

namespace Tinctor {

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

}  // namespace Tinctor
