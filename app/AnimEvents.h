#pragma once

#include "engine/core/Component.h"

class MenuManager;

// On "Canvas/Transition": receives the events of the transition animation.
class AnimEvents : public engine::Component {
public:
  MenuManager* menus = nullptr;

  void Awake() override;
  // Loads the pictures of SelectionManager1::currentCategory, fills the picture buttons and plays "Default".
  void LoadCategory();
  // Loads the scene named by GlobalVariables::sceneToLoad.
  void LoadSceneFromAnim();
};
