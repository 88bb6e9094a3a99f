#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Listeners.h"

namespace engine {

// A scroll view: drags its content (a RectTransform child of the viewport) with the pointer, lets it coast
// with a velocity that decays by decelerationRate per second, and springs it back inside the viewport
// when it was pulled past an end (Elastic) or stops it there (Clamped).
class ScrollRect : public Component {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  // The visible area; nullptr: this object's own rectangle. The content is a child of it.
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back (roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the velocity left after one second of coasting.
  float decelerationRate = 0.135f;
  // Current speed of the content in units per second; code may read and set it.
  Vector2 velocity;
  // Called with normalizedPosition whenever the content moved or the bounds changed.
  Listeners<Vector2> onValueChanged;

  // 0 shows the left (bottom) end of the content, 1 the right (top) end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  bool ReceivesPointerEvents() const override { return true; }
  // Taps go to the buttons in the content; drags that start on them come here.
  unsigned PointerEventsHandled() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

  void Start() override;
  void Update() override;

private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  RectTransform* View() const;
  void UpdateBounds();
  // How far the content must move to sit inside the view after moving by delta (zero for Unrestricted).
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedPositionOnAxis(float value, int axis);
  bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
  void NotifyIfChanged();

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Bounds view_, content_;
  Bounds prevView_, prevContent_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

// Moves current towards target like a critically damped spring, reaching it in about smoothTime seconds;
// velocity carries the spring's speed from call to call. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// The length an elastic view lets content travel when the pointer pulls it overStretching past an end.
float RubberDelta(float overStretching, float viewSize);

}  // namespace engine
