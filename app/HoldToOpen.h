#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {
class UIImage;
}

// A button for grown-ups that acts only when held: onHeld runs once the pointer has stayed down on it for
// holdSeconds. A tap does nothing, so a child who bumps it is not taken anywhere; the ring fills while it is
// held and empties when let go.
class HoldToOpen : public engine::Selectable {
public:
  static constexpr float kHoldSeconds = 1.0f;

  float holdSeconds = kHoldSeconds;
  // Filled (radially) with the share of the hold done; may be unset.
  engine::UIImage* ring = nullptr;
  engine::Listeners<> onHeld;

  void Update() override;
  void OnDisable() override;

  float held() const { return held_; }

private:
  void Reset();

  float held_ = 0;
  bool fired_ = false;
};
