#include "ads/SingleApp.h"

#include <random>

#include "ads/Admanager.h"
#include "ads/ButtonExtension.h"
#include "ads/GameLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void SingleApp::SetUp() {
  // Nothing to promote (switched off, or the list failed or is empty): no tile that opens nothing.
  if (!Admanager::instance || !Admanager::instance->res.ShowAppAd || Admanager::instance->allGames.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  SetSingleAdApp();
}

void SingleApp::SetSingleAdApp() {
  engine::GameObject* icon = ChildAt(gameObject(), {0, 0});
  auto* button = gameObject()->GetComponent<engine::Button>();
  // Replaced on every set-up, so a click opens exactly the entry whose icon is shown.
  if (button) button->onClick.RemoveAllListeners();
  shown_ = -1;
  const auto& games = Admanager::instance->allGames;
  if (games.empty()) {
    if (icon) icon->SetActive(false);
    return;
  }
  std::uniform_int_distribution<int> pick(0, static_cast<int>(games.size()) - 1);
  shown_ = pick(engine().random);
  if (icon) {
    icon->SetActive(true);
    if (auto* image = icon->GetComponent<engine::UIImage>()) image->sprite = games[shown_].Icon;
  }
  ButtonExtension::AddEventListener<int>(button, shown_, [this](int index) { ItemClicked(index); });
}

void SingleApp::ItemClicked(int itemIndex) { OpenPromotedGame(engine(), itemIndex); }
