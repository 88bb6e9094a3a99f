/*
 * Copies the scalar settings that the rasterisers read out of the engine and back into it, field
 * by field. Read and Apply list the same fields, so applying a value just read changes nothing; a
 * field added to one must be added to the other.
 */
#include "paint/undo/ToolState.h"

namespace Tinctor {

ToolSettings ToolSettings::Read(const Tinctor& e) {
  // Members of BrushSettings that are not copied below, such as lineEdgeSize, keep their default
  // values, so the result is not a full image of the engine's settings.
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

// Assigning e.settings() as a whole would also overwrite the members Read left at their defaults.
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

}  // namespace Tinctor
