#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"
#include "paint/undo/ToolState.h"

namespace Tinctor {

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
  BrushSettings settings_;
  std::shared_ptr<engine::Texture2D> customBrush_, pattenTexture_;
  std::int32_t customBrushWidthHalf_;
  bool useSmartFloodFill_;
  std::vector<Kept> kept_;
};

}  // namespace Tinctor
