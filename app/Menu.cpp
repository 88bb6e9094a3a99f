#include "app/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void Menu::Awake() {
  _animtor = gameObject()->GetComponent<engine::Animator>();
  // Offsets of zero against anchors at the parent's corners: the panel covers its parent exactly.
  if (engine::RectTransform* rt = gameObject()->rectTransform()) rt->Stretch();
}

void Menu::OnDisable() {
  if (closing_) TakeTaps(true);
  closing_ = false;
}

bool Menu::IsOpen() { return _animtor && _animtor->controller ? _animtor->GetBool("IsOpen") : open_; }

void Menu::SetIsOpen(bool open) {
  open_ = open;
  if (_animtor && _animtor->controller) _animtor->SetBool("IsOpen", open);
  // Only an active panel is seen closing; one closed while switched off has nothing to let through.
  const bool closing = !open && gameObject()->activeInHierarchy();
  if (closing != closing_) TakeTaps(!closing);
  closing_ = closing;
}

void Menu::TakeTaps(bool take) {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = take;
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(const std::string& objectName) {
  engine::GameObject* found = nullptr;
  engine().activeScene().ForEachObject([&](engine::GameObject& g) {
    if (!found && g.name == objectName && g.activeInHierarchy()) found = &g;
  });
  if (found) found->SetActive(false);
}
