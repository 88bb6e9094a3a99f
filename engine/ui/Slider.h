#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Listeners.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue chosen by pressing or dragging along the widget. The handle moves
// inside its parent's rectangle and the fill grows inside its parent's rectangle (a Filled UIImage as fill
// gets the normalised value as its fillAmount instead).
class Slider : public Selectable {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Called with the new value whenever it changes.
  Listeners<float> onValueChanged;

  // The value clamped to the range (and rounded with wholeNumbers).
  float value() const { return Clamp(value_); }
  // Sets the value (clamped, rounded); the handlers run when it changed.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // Drags stay with the slider; they never move a scroll view around it.
  unsigned PointerEventsHandled() const override { return kAllPointerEvents & ~kPointerClick; }
  void Start() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  // Places the handle and the fill for the current value.
  void UpdateVisuals();

private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  // The rectangle the value runs along: the handle's parent, else the fill's parent, else this object.
  RectTransform* SlideArea() const;
  // Pointer position along the slide area, in its local units.
  bool PointerAlongArea(const PointerEventData& eventData, float& along) const;
  void SetFromPointer(const PointerEventData& eventData);

  float value_ = 0;
  float grabOffset_ = 0;  // pressing on the handle keeps the value where it was
};

}  // namespace engine
