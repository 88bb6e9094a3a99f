#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class AnimatorController;
class Button;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace engine

class MenuManager;

// Builds the app's pop-ups, so every screen shows the same rounded panel with a big title and big buttons.
// Each pop-up is the tree <name>/AnimationHolder/Body with Body/HeaderHolder/TextHeader; it dims the screen
// behind it, takes every tap there, and opens and closes through its "IsOpen" animation.
namespace PopUpBuilder {

struct PopUp {
  engine::GameObject* popUp = nullptr;  // carries Menu and the animator
  engine::GameObject* body = nullptr;   // the panel; content goes under it
  engine::Text* title = nullptr;
};

// The open/close animation of panels and pop-ups: the bool "IsOpen" fades and scales "AnimationHolder" (when
// there is one) and the panel's CanvasGroup.
std::shared_ptr<engine::AnimatorController> MakePanelController();

// A pop-up named name under parent with an empty panel of bodySize and a title band.
PopUp BuildPopUp(engine::Scene& scene, engine::Transform* parent, const std::string& name, engine::Vector2 bodySize,
                 const std::string& title);
// A round close button "ButtonExit" in the panel's top-right corner (what the back key presses).
engine::Button* AddExitButton(engine::Scene& scene, const PopUp& popUp);

// "PopUps" under the manager's object (made when missing) with "PopUpMessage" (button "ButtonOk") and "PopUpDialog" (buttons
// "ButtonYes", "ButtonNo") at the paths the manager fills in, their buttons bound to it; both are appended to
// its disabledObjects. Returns the "PopUps" holder, where a screen adds its own pop-ups.
engine::GameObject* BuildSharedPopUps(engine::Scene& scene, MenuManager& menus);

// "Transition" under the manager's object: a full-screen cover whose states "LoadScene" and "LoadCategory" call
// the events "LoadSceneFromAnim" and "LoadCategory" of AnimEvents while the screen is covered; it becomes the
// manager's transitionScreen.
engine::GameObject* BuildTransition(engine::Scene& scene, MenuManager& menus);

}  // namespace PopUpBuilder
