#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine
namespace Tinctor {
class PaintUndoManager;
}

// On the undo button: looks disabled (dimmed, no taps) while there is nothing to undo, at the start and after
// Continue as after the last step was taken back.
class UndoButtonLook : public engine::Component {
public:
  static constexpr float kDimmedAlpha = 0.45f;

  Tinctor::PaintUndoManager* undo = nullptr;
  engine::Button* button = nullptr;
  engine::Graphic* icon = nullptr;

  // Subscribes to the history's changes and shows the look for the history as it is.
  void Start() override;
  // Dims the button or lights it up for whether there is a step to undo.
  void Refresh();

private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
