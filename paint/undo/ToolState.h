#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"

namespace Tinctor {

// The scalar engine settings the rasterisers and fills read.
using ToolSettings = BrushSettings;

// The buffers a state may carry; each is copied only when an operation of the state reads it.
enum ToolBuffer : std::uint8_t { kBrushBytes = 0, kPatternBytes = 1, kMaskPixels = 2, kToolBufferCount = 3 };

// The engine member holding each ToolBuffer.
inline Bytes Tinctor::*const kToolBufferMembers[kToolBufferCount] = {&Tinctor::customBrushBytes,
                                                                     &Tinctor::patternBrushBytes, &Tinctor::maskPixels};

// Everything a run of operations read from the engine: settings, the brush image (its width spaces stamp lines)
// and shared copies of the brush, pattern and mask bytes.
struct ToolState {
  ToolSettings settings;
  std::shared_ptr<engine::Texture2D> customBrush;
  std::shared_ptr<const Bytes> buffers[kToolBufferCount];
};

}  // namespace Tinctor
