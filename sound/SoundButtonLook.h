#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIImage;
struct Sprite;
}  // namespace engine

// On the button that opens the sound settings: shows whether music and sounds are on, so a child sees at a
// glance why the app is quiet. While music is off the icon shows its crossed-out picture; while sounds are off a
// small crossed-out speaker sits on the button's corner. Follows SoundManager's switches wherever they change.
class SoundButtonLook : public engine::Component {
public:
  engine::UIImage* icon = nullptr;
  std::shared_ptr<engine::Sprite> musicOnSprite;
  std::shared_ptr<engine::Sprite> musicOffSprite;
  engine::Color musicOnColor{1, 1, 1, 1};
  engine::Color musicOffColor{1, 1, 1, 1};
  engine::GameObject* soundOffBadge = nullptr;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  // Shows the switches as they are now.
  void Refresh();
};
