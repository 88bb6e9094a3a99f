#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// The class name of a component without its namespaces ("Button", "Tinctor", "DemoStatus").
std::string ComponentTypeName(const Component& component);

// The screen rectangle (pixels, origin bottom-left) that an object covers through the main camera: the
// bounds of its rectangle's corners, else of its mesh, else an empty rectangle at its position.
Rect ScreenRectOf(Engine& engine, GameObject& object);

// Every object of the loaded scenes (the active scene first, then the objects kept across scene loads),
// parents before children, as JSON text:
// {"screen":{"width","height"},"objects":[{"path","scene","active","rect":{"x","y","width","height"},
//  "components":[...], "text" (labels), "interactable" (buttons)}]}.
std::string SceneDumpJson(Engine& engine);
// Writes SceneDumpJson to a file; false (logged) when it cannot be written.
bool WriteSceneDump(Engine& engine, const std::string& file);

}  // namespace engine
