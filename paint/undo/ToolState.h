#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"

namespace Tinctor {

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
