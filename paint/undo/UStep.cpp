/*
 * Moves brush settings and images between a step and the engine, and files drawn positions by
 * finger. The two property methods mirror each other; the images are shared through pointers,
 * while the byte buffers read from them are not carried along.
 */
#include "paint/undo/UStep.h"

#include "engine/core/Log.h"

namespace Tinctor {

void UStep::SetStepPropertiesFromEngine(const Tinctor& e) {
  settings() = e.settings();
  brushTexture = e.customBrush;
  patternTexture = e.pattenTexture;
}

void UStep::SetPropertiesFromStep(Tinctor& e) const {
  e.settings() = settings();
  e.customBrush = brushTexture;
  e.pattenTexture = patternTexture;
}

void UStep::AddTouchCoordinate(std::int32_t fId) {
  engine::Log::Info("ADD TOUCH COORDINATE");
  if (drawCoordinates.empty()) {
    engine::Log::Warning("TNC: AddTouchCoordinate without a drawn position, nothing filed");
    return;
  }
  // The caller appends the position first: with three positions stored, this files index 2.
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
  // The finger has no entry yet, so one starts with this index.
  touchCoordinates.push_back(TouchCoordinates{fId, {k}});
}

}  // namespace Tinctor
