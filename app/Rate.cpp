/*
 * Either answer is stored first and then MenuManager closes the menu; a star also runs a coroutine
 * that lights the stars and opens the page before closing.
 */
#include "app/Rate.h"

#include "app/MenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::GameObject* Rate::Star(int i) const {
  const std::string n = std::to_string(i);
  engine::Transform* t = transform()->Find(std::string(kStarsHolder) + "/StarBG" + n + "/Star" + n);
  return t ? t->gameObject() : nullptr;
}

void Rate::Remember() {
  alreadyRated = 1;
  engine().prefs.SetInt("alreadyRated", 1);
  if (!engine().prefs.Save()) engine::Log::Error("Rate: the answer could not be saved");
}

void Rate::RateClicked(int number) {
  if (rateClicked) return;
  // Stored before the coroutine starts, so the answer is kept even if the routine never reaches
  // its last step.
  Remember();
  rateClicked = true;
  StartCoroutine("ActivateStars", ActivateStars(number));
}

engine::Routine Rate::ActivateStars(int number) {
  // Touching star 3 lights Star1 to Star3; a star missing from the hierarchy is skipped.
  for (int i = 1; i <= number; ++i)
    if (engine::GameObject* star = Star(i)) star->SetActive(true);
  if (rateURL.empty())
    engine::Log::Warning("Rate: no store page is configured");
  else
    engine().application.OpenURL(rateURL);
  co_await engine::WaitSeconds{0.5f};
  HideRateMenu(gameObject());
  co_await engine::NextFrame{};
  Remember();
}

void Rate::NoThanks() {
  Remember();
  HideRateMenu(gameObject());
}

void Rate::ShowRateMenu() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Open");
}

void Rate::HideRateMenu(engine::GameObject* menu) {
  engine::GameObject* canvas = engine().Find("Canvas");
  MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  if (!menus) {
    engine::Log::Warning("Rate: no menu manager on Canvas");
    // Without a manager the menu is switched off directly, so it still closes.
    if (menu) menu->SetActive(false);
    return;
  }
  menus->ClosePopUpMenu(menu);
}
