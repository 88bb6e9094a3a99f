#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

// A menu or pop-up panel. Its open state is the bool "IsOpen" of the panel's animator, whose animations open
// the panel while it is true and close it while it is false. A panel that has been closed takes no taps while
// its closing animation still plays, so the screen under it answers the next one.
class Menu : public engine::Component {
public:
  engine::Animator* _animtor = nullptr;

  // Takes the panel's animator and makes the panel's rectangle fill its parent.
  void Awake() override;
  // A panel switched off forgets its closing: shown again by any means, it takes taps as it did before.
  void OnDisable() override;

  bool IsOpen();
  void SetIsOpen(bool open);
  // Returns true from the moment the panel was closed until it is opened again or switched off.
  bool IsClosing() const { return closing_; }

  // Deactivates the panel's own object.
  void ResetObject();
  // Deactivates the active object of that name in the scene, if there is one.
  void DisableObject(const std::string& objectName);

private:
  void TakeTaps(bool take);

  bool open_ = false;  // without an animator the state is kept here
  bool closing_ = false;
};
