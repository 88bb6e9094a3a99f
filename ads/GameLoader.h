#pragma once

#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class Engine;
class GameObject;
}

// The scrolling list of promoted applications: one tile per entry, built once, when the object is enabled.
// Tiles go under the second child of the first child; a tile shows its icon on the first child of its second
// child, the name on its third child and the description on its fourth; its root carries the button.
class GameLoader : public engine::Component {
public:
  engine::ObjectTemplate buttonTemplate;

  void OnEnable() override { DrawUI(); }
  // Builds the tiles unless the holder has some already; builds none while the list is empty.
  void DrawUI();
  // Opens the store link of entry itemIndex through the URL allow-list.
  void ItemClicked(int itemIndex);
};

// Opens the store link of entry itemIndex of the manager's list, past the grown-ups' gate when the screen has
// one; false (logged) when there is no such entry.
bool OpenPromotedGame(engine::Engine& engine, int itemIndex);
// The object at the child indices below parent, or nullptr when one of them is missing.
engine::GameObject* ChildAt(engine::GameObject* parent, std::initializer_list<int> indices);
