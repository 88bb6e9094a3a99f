#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
class UIImage;
}  // namespace engine

// The app's look: rounded panels, big friendly buttons and labels in the UI font, in a meadow palette.
// Positions are centres in the parent's units (parents have centred pivots).
namespace UiKit {

inline constexpr engine::Color kInk{0.20f, 0.22f, 0.33f, 1};
inline constexpr engine::Color kPaper{1.00f, 0.99f, 0.95f, 1};
inline constexpr engine::Color kSky{0.55f, 0.80f, 0.98f, 1};
inline constexpr engine::Color kMeadow{0.55f, 0.84f, 0.45f, 1};
inline constexpr engine::Color kSun{1.00f, 0.80f, 0.30f, 1};
inline constexpr engine::Color kBerry{0.95f, 0.45f, 0.55f, 1};
inline constexpr engine::Color kLilac{0.72f, 0.60f, 0.95f, 1};
inline constexpr engine::Color kShadow{0, 0, 0, 0.18f};

// The smallest side of anything a child taps, in reference units.
inline constexpr float kMinTouch = 80;

// A white rounded rectangle (tinted by the image's colour) at the size it is shown, so the renderer copies it unscaled.
std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius);
// A white circle of the given diameter.
std::shared_ptr<engine::Sprite> CircleSprite(float diameter);
// A white ring of the given diameter and thickness (for a circular progress bar).
std::shared_ptr<engine::Sprite> RingSprite(float diameter, float thickness);
// A white cross drawn by code: the close and "No" buttons.
std::shared_ptr<engine::Sprite> CrossSprite(float side, float thickness);
inline constexpr const char* kCloseIcon = "close";
// A packaged white icon ("icons/<name>.png", or the cross for kCloseIcon), or nothing (logged).
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

// An object with a rectangle under parent (nullptr: a scene root), centred at centre (from the parent's centre,
// or from the anchor point when one is given as fractions of the parent's rectangle).
engine::GameObject* Node(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector2 centre, engine::Vector2 size);
engine::GameObject* Anchored(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
// An object stretched over its whole parent.
engine::GameObject* Filling(engine::Scene& scene, const std::string& name, engine::Transform* parent);
// A rounded image on g that the pointer passes through unless it is made a target.
engine::UIImage* Rounded(engine::GameObject* g, engine::Color color, float radius);
engine::UIImage* Picture(engine::GameObject* g, std::shared_ptr<engine::Sprite> sprite, engine::Color tint = {1, 1, 1, 1});
engine::Text* Label(engine::GameObject* g, const std::string& text, int size, engine::Color color = kInk,
                    bool bold = true, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A big rounded button with a soft shadow, an optional white icon and an optional caption below it.
// Its object is named name; the click handlers are the caller's.
engine::Button* BigButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                          engine::Vector2 centre, engine::Vector2 size, engine::Color color,
                          const std::string& icon = {}, const std::string& caption = {});
// A round button carrying one icon.
engine::Button* RoundButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                            engine::Vector2 centre, float diameter, engine::Color color, const std::string& icon);

}  // namespace UiKit
