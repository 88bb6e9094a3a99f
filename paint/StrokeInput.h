#pragma once

#include "engine/core/Math.h"

namespace Tinctor {

// What a pointer handler of the canvas tells the paint engine. The handler decides what a touch means (a
// stroke, a tap, a pinch); the engine's own frame step follows the pointer while a stroke is under way.
class StrokeInput {
public:
  virtual ~StrokeInput() = default;
  // True when a tap, not a stroke, paints (the fill bucket): it is meant at once and fires on release.
  virtual bool TapPaints() const = 0;
  // A pointer went down on the canvas: the drivers may begin a stroke.
  virtual void ArmStroke() = 0;
  // Whether the stroke under way is meant; a press not yet confirmed, or a pinch, is not.
  virtual void SetStrokeIntended(bool intended) = 0;
  // The tap of the fill bucket at the screen point where the pointer lifted.
  virtual void Tap(engine::Vector2 screenPoint) = 0;
};

}  // namespace Tinctor
