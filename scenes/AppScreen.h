#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class MenuManager;

namespace scenes {

// The long-lived objects every screen relies on: the global state (which loads the item locks) and the
// sound manager. Created once, by whichever screen comes first.
void AddLongLivedObjects(engine::Scene& scene);

// A screen's camera and its stretched "Canvas" with the MenuManager (the scene registry wires its ad hooks).
MenuManager& BuildScreenBase(engine::Scene& scene, engine::Color background);
// Adds the shared pop-ups and the transition last, so they draw over the screen; returns "Canvas/PopUps".
engine::GameObject* FinishScreen(engine::Scene& scene, MenuManager& menus);

// The round "Back" button in the top-left corner, and the back key's button: a click, then onBack.
engine::GameObject* AddBackButton(engine::Scene& scene, MenuManager& menus, std::function<void()> onBack);

// The back button that leads to the main screen.
engine::GameObject* AddBackHomeButton(engine::Scene& scene, MenuManager& menus);

// Grass along the bottom of the screen with a few flowers, and soft clouds: the app's backdrop.
void AddMeadow(engine::Scene& scene, engine::Transform* canvas);

}  // namespace scenes
