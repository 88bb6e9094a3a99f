#pragma once

#include <memory>

#include "engine/graphics/Texture.h"

namespace scenes {

// The paint screen's shapes, drawn by code in white with soft edges so that images tint them: rounded tiles
// for buttons and panels, their outlines for selection marks, and discs and rings for shades and handles.
// Drawn at twice the reference size, so they stay crisp on a larger window. Sizes are reference units.
namespace GameplayArt {

std::shared_ptr<engine::Sprite> RoundedRect(float width, float height, float radius);
// The outline of a rounded rectangle, `thickness` wide, inside its bounds.
std::shared_ptr<engine::Sprite> RoundedFrame(float width, float height, float radius, float thickness);
std::shared_ptr<engine::Sprite> Disc(float diameter);
std::shared_ptr<engine::Sprite> Ring(float diameter, float thickness);

}  // namespace GameplayArt

}  // namespace scenes
