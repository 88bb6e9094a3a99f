/*
 * Fills a holder object with one clickable tile per entry of the Admanager's list and opens an
 * entry's link when its tile is clicked. DrawUI finds the holder and the parts of each tile by
 * child position through ChildAt, and ties the entry's index, not the entry, to the button. A
 * click passes through ItemClicked to OpenPromotedGame, which looks the index up in the list as it
 * stands then.
 */
#include "ads/GameLoader.h"

#include "ads/Admanager.h"
#include "ads/ButtonExtension.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// Goes down one level per index: {0, 1} gives the second child of parent's first child, and an
// empty list gives parent itself.
engine::GameObject* ChildAt(engine::GameObject* parent, std::initializer_list<int> indices) {
  for (int index : indices) {
    if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
    parent = parent->transform()->GetChild(index)->gameObject();
  }
  return parent;
}

bool OpenPromotedGame(engine::Engine& engine, int itemIndex) {
  Admanager* manager = Admanager::instance;
  if (!manager || itemIndex < 0 || itemIndex >= static_cast<int>(manager->allGames.size())) {
    engine::Log::Warning("Ads: no promoted entry " + std::to_string(itemIndex));
    return false;
  }
  // OpenURL applies the allow-list: a downloaded link opens only as a web or store page.
  const std::string url = manager->allGames[itemIndex].GameUrl;
  // A link leaves the app: OpenURL asks the grown-ups' gate first.
  return engine.application.OpenURL(url);
}

void GameLoader::DrawUI() {
  engine::GameObject* holder = ChildAt(gameObject(), {0, 1});
  if (!holder) {
    engine::Log::Warning("Ads: GameLoader has no tile holder");
    return;
  }
  // DrawUI runs again each time the object is enabled; without this test every run would add
  // another set of tiles.
  if (holder->transform()->childCount() > 0) return;
  Admanager* manager = Admanager::instance;
  if (!manager || !buttonTemplate) return;
  for (int p = 0; p < static_cast<int>(manager->allGames.size()); ++p) {
    const Game& game = manager->allGames[p];
    engine::GameObject* tile = engine().Instantiate(buttonTemplate, holder->transform());
    if (!tile) continue;
    if (engine::GameObject* icon = ChildAt(tile, {1, 0}))
      if (auto* image = icon->GetComponent<engine::UIImage>()) image->sprite = game.Icon;
    if (engine::GameObject* name = ChildAt(tile, {2}))
      if (auto* label = name->GetComponent<engine::Text>()) label->text = game.Name;
    if (engine::GameObject* description = ChildAt(tile, {3}))
      if (auto* label = description->GetComponent<engine::Text>()) label->text = game.Description;
    ButtonExtension::AddEventListener<int>(tile->GetComponent<engine::Button>(), p,
                                           [this](int index) { ItemClicked(index); });
  }
}

void GameLoader::ItemClicked(int itemIndex) { OpenPromotedGame(engine(), itemIndex); }
