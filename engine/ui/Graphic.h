#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace engine {

// Base of UI elements drawn in the object's rectangle.
class Graphic : public Component {
public:
  Color color = Color::White();
  // Takes part in the pointer hit test.
  bool raycastTarget = true;
  // Multiplies color while drawing; buttons and sliders set it for their pressed and disabled looks.
  Color stateTint = Color::White();
};

// Shows a sprite, tinted by color; without a sprite, a rectangle of the colour.
// (Named UIImage because engine::Image is the decoded pixel buffer of Image.h.)
class UIImage : public Graphic {
public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  // Keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  // Filled images show only the part fillAmount (0..1) of the rectangle: from the left, from the bottom,
  // or clockwise from the top for Radial360 (counter-clockwise when fillClockwise is false).
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool fillClockwise = true;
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
  // Drawn upright and whole at another size than its texture (a Texture2D in RGBA), the texture is shown from
  // a copy resampled to its size on screen by area averaging (AreaAverage), which the renderer remakes when
  // that size or the texture changes. The copy is drawn about one to one, so a line drawing keeps smooth
  // edges under any filter mode instead of stepping.
  bool areaAveraged = false;
};

}  // namespace engine
