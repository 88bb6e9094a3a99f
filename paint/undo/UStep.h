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

// One undoable action: a stroke, stamp series or fill with the brush settings it started with (its
// BrushSettings, in the engine's names and bytes), or a sticker action. type: 0 bitmap stroke, 1 vector or
// pattern stroke, 2 fill, 3 stamp series, 4 line stroke, -1 sticker placed, -2 sticker transformed (the fields hold its transform before), -3 sticker deleted.
class UStep : public BrushSettings {
public:
  std::int32_t type = 0;
  std::shared_ptr<engine::Texture2D> brushTexture;
  std::shared_ptr<engine::Texture2D> patternTexture;
  std::vector<engine::Vector2> drawCoordinates;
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

  BrushSettings& settings() { return *this; }
  const BrushSettings& settings() const { return *this; }

  // Takes the engine's brush settings and brush images into the step.
  void SetStepPropertiesFromEngine(const Tinctor& paintEngine);
  // Gives the step's brush settings and brush images back to the engine.
  void SetPropertiesFromStep(Tinctor& paintEngine) const;

  // The settings under the names a step gives them.
  bool useTreshold() const { return useThreshold; }
  bool connectBrushStrokes() const { return connectBrushStokes; }
  std::int32_t brushWidth() const { return customBrushWidth; }
  std::int32_t brushHeight() const { return customBrushHeight; }
  bool isLine() const { return isLinePaint; }
  std::int32_t lineEgdeSize() const { return lineEdgeSize; }
  // Files the last entry of drawCoordinates under finger fId.
  void AddTouchCoordinate(std::int32_t fId);
};

}  // namespace Tinctor
