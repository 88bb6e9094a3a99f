#include "paint/undo/UStep.h"

#include "engine/core/Log.h"

namespace Tinctor {

void UStep::SetStepPropertiesFromEngine(const Tinctor& e) {
  brushMode = e.brushMode;
  drawMode = e.drawMode;
  brushSize = e.brushSize;
  brushTexture = e.customBrush;
  patternTexture = e.pattenTexture;
  useAdditiveColors = e.useAdditiveColors;
  canDrawOnBlack = e.canDrawOnBlack;
  paintColor = engine::ToColor(e.paintColor);
  useLockArea = e.useLockArea;
  useCustomBrushAlpha = e.useCustomBrushAlpha;
  connectBrushStrokes = e.connectBrushStokes;
  useMaskLayerOnly = e.useMaskLayerOnly;
  useTreshold = e.useThreshold;
  useMaskImage = e.useMaskImage;
  brushAlphaStrength = e.brushAlphaStrength;
  vectorBrushType = e.vectorBrushType;
  brushWidth = e.customBrushWidth;
  brushHeight = e.customBrushHeight;
  isLine = e.isLinePaint;
  lineEgdeSize = e.lineEdgeSize;
  isPatternLine = e.isPatternLine;
}

void UStep::SetPropertiesFromStep(Tinctor& e) const {
  e.brushMode = brushMode;
  e.drawMode = drawMode;
  e.brushSize = brushSize;
  e.customBrush = brushTexture;
  e.pattenTexture = patternTexture;
  e.useAdditiveColors = useAdditiveColors;
  e.canDrawOnBlack = canDrawOnBlack;
  // Rounding (not truncation) brings every byte / 255 back to the same byte.
  e.paintColor = engine::ToColor32(paintColor);
  e.useLockArea = useLockArea;
  e.useCustomBrushAlpha = useCustomBrushAlpha;
  e.connectBrushStokes = connectBrushStrokes;
  e.useMaskLayerOnly = useMaskLayerOnly;
  e.useThreshold = useTreshold;
  e.useMaskImage = useMaskImage;
  e.brushAlphaStrength = brushAlphaStrength;
  e.vectorBrushType = vectorBrushType;
  e.customBrushWidth = brushWidth;
  e.customBrushHeight = brushHeight;
  e.isLinePaint = isLine;
  e.lineEdgeSize = lineEgdeSize;
  e.isPatternLine = isPatternLine;
}

void UStep::AddTouchCoordinate(std::int32_t fId) {
  engine::Log::Info("ADD TOUCH COORDINATE");
  if (drawCoordinates.empty()) {
    engine::Log::Warning("TNC: AddTouchCoordinate without a drawn position, nothing filed");
    return;
  }
  const auto k = static_cast<std::int32_t>(drawCoordinates.size()) - 1;
  if (touchCoordinates.empty()) {
    engine::Log::Info("ADD TOUCH COORDINATE FIRST TIME");
  } else {
    for (TouchCoordinates& finger : touchCoordinates) {
      if (finger.fingerId == fId) {
        engine::Log::Info("ADD TOUCH COORDINATE EXISTING");
        finger.coordinatesIndex.push_back(k);
        return;
      }
    }
    engine::Log::Info("ADD TOUCH NEW");
  }
  touchCoordinates.push_back(TouchCoordinates{fId, {k}});
}

}  // namespace Tinctor
