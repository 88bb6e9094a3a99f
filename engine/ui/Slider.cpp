/*
 * Turns presses and drags into a value and lays out the fill and the handle from it. A pointer
 * position becomes a share of the slide area's length, is mirrored for reversed directions and
 * ends in Set, which clamps, updates the visuals and then notifies. OnPointerDown fixes
 * grabOffset_, and the drags that follow reuse it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Transform.h"

namespace engine {

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let a NaN through. Infinities take the low end too, so +infinity gives lo,
  // not hi.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  // Compares with the value as clamped to the present range: with 8 stored and maxValue since
  // lowered to 5, setting 5 notifies nobody.
  float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a falling range too: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

RectTransform* Slider::SlideArea() const {
  if (handleRect && handleRect->parent() && handleRect->parent()->AsRect()) return handleRect->parent()->AsRect();
  if (fillRect && fillRect->parent() && fillRect->parent()->AsRect()) return fillRect->parent()->AsRect();
  return rectTransform();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  float shown = reversed() ? 1 - t : t;
  int axis = vertical() ? 1 : 0;
  if (fillRect) {
    auto* fillImage = fillRect->gameObject()->GetComponent<UIImage>();
    if (fillImage && fillImage->type == UIImage::Type::Filled) {
      fillImage->fillAmount = t;
    } else if (RectTransform* area = fillRect->parent() ? fillRect->parent()->AsRect() : nullptr) {
      Rect r = area->rect();
      float start = axis ? r.y : r.x, length = axis ? r.height : r.width;
      Vector2 lo = fillRect->offsetMin(), hi = fillRect->offsetMax();
      // Reversed, the fill hangs on the far end: start -100, length 200 and t 0.25 give 50 to 100.
      float a = reversed() ? start + length * (1 - t) : start;
      float b = reversed() ? start + length : start + length * t;
      if (axis) {
        lo.y = a;
        hi.y = b;
      } else {
        lo.x = a;
        hi.x = b;
      }
      fillRect->SetOffsetMin(lo);
      fillRect->SetOffsetMax(hi);
    }
  }
  if (handleRect) {
    if (RectTransform* area = handleRect->parent() ? handleRect->parent()->AsRect() : nullptr) {
      Rect r = area->rect();
      if (axis)
        handleRect->localPosition.y = r.y + r.height * shown;
      else
        handleRect->localPosition.x = r.x + r.width * shown;
    }
  }
}

bool Slider::PointerAlongArea(const PointerEventData& eventData, float& along) const {
  RectTransform* area = SlideArea();
  if (!area) return false;
  Vector3 world = Camera::MainView(engine()).ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
  Vector3 local = area->InverseTransformPoint(world);
  along = vertical() ? local.y : local.x;
  return std::isfinite(along);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* area = SlideArea();
  float along;
  if (!area || !PointerAlongArea(eventData, along)) return;
  Rect r = area->rect();
  float start = vertical() ? r.y : r.x, length = vertical() ? r.height : r.width;
  // Without a length there is nothing to divide by, so the value stays as it is.
  if (length <= 0) return;
  float t = std::clamp((along + grabOffset_ - start) / length, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  // An offset left from an earlier grab would shift a press beside the handle.
  grabOffset_ = 0;
  // A press on the handle grabs it where it was touched; a press beside it jumps the value there.
  if (handleRect) {
    RectTransform* area = SlideArea();
    Vector3 world = Camera::MainView(engine()).ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    Rect hr = handleRect->rect();
    float along;
    if (area && hr.Contains(handleRect->InverseTransformPoint(world).xy()) && PointerAlongArea(eventData, along)) {
      // The handle's pivot marks the value.
      Vector3 mark = area->InverseTransformPoint(handleRect->position());
      // With the pivot at 30 and the touch at 34 the offset is -4: the press still reads 30, and a
      // drag to 54 reads 50.
      grabOffset_ = (vertical() ? mark.y : mark.x) - along;
    }
  }
  SetFromPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (IsInteractable()) SetFromPointer(eventData);
}

}  // namespace engine
