#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Tinctor {

enum class DrawMode : std::int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3, Stamp = 4 };
enum class BrushProperties : std::int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };
enum class VectorBrush : std::int32_t { Circle = 0, Rectangular = 1 };

// The brush and fill settings: what the rasterisers and fills read besides the buffers. The engine holds one
// (Tinctor derives from it), every undo step keeps the one its stroke started with, and every recorded run of
// operations the one it was drawn with, so a setting added here is kept and given back everywhere at once.
// A record made with {} is all zero, false and the first enumerator; Engine() gives a new engine's settings.
struct BrushSettings {
  BrushProperties brushMode = BrushProperties::Clear;
  DrawMode drawMode = DrawMode::Default;
  std::int32_t brushSize = 0;
  bool useAdditiveColors = false;
  bool canDrawOnBlack = false;
  engine::Color32 paintColor{0, 0, 0, 0};
  bool useLockArea = false;
  bool useCustomBrushAlpha = false;
  bool connectBrushStokes = false;
  bool useMaskLayerOnly = false;
  bool useThreshold = false;
  bool useMaskImage = false;
  float brushAlphaStrength = 0;
  VectorBrush vectorBrushType = VectorBrush::Circle;
  std::int32_t customBrushWidth = 0;
  std::int32_t customBrushHeight = 0;
  bool isLinePaint = false;
  std::int32_t lineEdgeSize = 0;
  bool isPatternLine = false;
  engine::Color32 clearColor{0, 0, 0, 0};
  std::uint8_t paintThreshold = 0;
  std::int32_t customPatternWidth = 0;
  std::int32_t customPatternHeight = 0;

  bool operator==(const BrushSettings&) const = default;

  // The settings of a newly constructed engine.
  static constexpr BrushSettings Engine() {
    BrushSettings s;
    s.brushMode = BrushProperties::Default;
    s.drawMode = DrawMode::CustomBrush;
    s.brushSize = 24;
    s.useAdditiveColors = true;
    s.canDrawOnBlack = true;
    s.paintColor = {255, 0, 0, 255};
    s.useCustomBrushAlpha = true;
    s.connectBrushStokes = true;
    s.brushAlphaStrength = 0.5f;
    s.clearColor = {255, 255, 255, 255};
    s.paintThreshold = 128;
    return s;
  }
};

}  // namespace Tinctor
