#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "paint/undo/PaintRecording.h"
#include "paint/Tinctor.h"

namespace engine {
class GameObject;
}

namespace Tinctor {

// The positions one finger drew in a multi-touch line stroke, as indices into the step's drawCoordinates.
class TouchCoordinates {
public:
  std::int32_t fingerId = 0;
  std::vector<std::int32_t> coordinatesIndex;
};

// Values of UStep::type.
namespace StepType {
inline constexpr std::int32_t StickerDeleted = -3;
inline constexpr std::int32_t StickerTransformed = -2;
inline constexpr std::int32_t StickerPlaced = -1;
inline constexpr std::int32_t BitmapStroke = 0;
inline constexpr std::int32_t VectorStroke = 1;
inline constexpr std::int32_t Fill = 2;
inline constexpr std::int32_t StampSeries = 3;
inline constexpr std::int32_t LineStroke = 4;
}  // namespace StepType

// One undoable action: a stroke, stamp series or fill with the brush settings it started with, or a sticker
// action. type: 0 bitmap stroke, 1 vector or pattern stroke, 2 fill, 3 stamp series, 4 line stroke,
// -1 sticker placed, -2 sticker transformed (the fields hold its transform before), -3 sticker deleted.
class UStep {
public:
  std::int32_t type = 0;
  BrushProperties brushMode = BrushProperties::Clear;
  DrawMode drawMode = DrawMode::Default;
  std::int32_t brushSize = 0;
  std::shared_ptr<engine::Texture2D> brushTexture;
  std::shared_ptr<engine::Texture2D> patternTexture;
  bool useAdditiveColors = false;
  bool canDrawOnBlack = false;
  engine::Color paintColor{0, 0, 0, 0};
  bool useLockArea = false;
  bool useCustomBrushAlpha = false;
  bool connectBrushStrokes = false;
  bool useMaskLayerOnly = false;
  bool useTreshold = false;
  bool useMaskImage = false;
  float brushAlphaStrength = 0;
  std::vector<engine::Vector2> drawCoordinates;
  VectorBrush vectorBrushType = VectorBrush::Circle;
  std::int32_t brushWidth = 0;
  std::int32_t brushHeight = 0;
  bool isLine = false;
  std::int32_t lineEgdeSize = 0;
  bool isPatternLine = false;
  std::vector<TouchCoordinates> touchCoordinates;
  engine::Vector2 stickerLocalPos;
  engine::Vector3 stickerScale;
  engine::Quaternion stickerRotation{0, 0, 0, 0};
  engine::GameObject* sticker = nullptr;

  // The rasteriser and lock-mask calls the stroke made, filled by the recording path; replay repeats them.
  PaintRecording recording;
  // Set by the recording path's StartStep: replay repeats `recording` alone, even when the stroke drew nothing
  // (a multi-touch stamp gesture), instead of redrawing the step from drawCoordinates.
  bool recorded = false;

  // Copies the engine's brush settings into the step (colour bytes become floats by / 255).
  void SetStepPropertiesFromEngine(const Tinctor& paintEngine);
  // Copies the step's brush settings back into the engine; the colour comes back as the same bytes.
  void SetPropertiesFromStep(Tinctor& paintEngine) const;
  // Files the last entry of drawCoordinates under finger fId.
  void AddTouchCoordinate(std::int32_t fId);
};

}  // namespace Tinctor
