#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// Base of UI elements drawn in the object's rectangle.
class Graphic : public Component {
public:
  Color color = Color::White();
  // Takes part in the pointer hit test.
  bool raycastTarget = true;
};

// Shows a sprite, tinted by color.
class Image : public Graphic {
public:
  std::shared_ptr<Sprite> sprite;
  // Keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
};

// Fades and switches off the pointer handling of a whole subtree.
class CanvasGroup : public Component {
public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Shows a texture, tinted by color.
class RawImage : public Graphic {
public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
