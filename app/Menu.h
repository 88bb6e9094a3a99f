#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

// A menu or pop-up panel. Its open state is the bool "IsOpen" of the panel's animator, whose animations open
// the panel while it is true and close it while it is false.
class Menu : public engine::Component {
public:
  engine::Animator* _animtor = nullptr;

  // Takes the panel's animator and makes the panel's rectangle fill its parent.
  void Awake() override;

  bool IsOpen();
  void SetIsOpen(bool open);

  // Deactivates the panel's own object.
  void ResetObject();
  // Deactivates the active object of that name in the scene, if there is one.
  void DisableObject(const std::string& objectName);

private:
  bool open_ = false;  // without an animator the state is kept here
};
