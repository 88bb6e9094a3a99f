#include "app/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Menu::Awake() {
  _animtor = gameObject()->GetComponent<engine::Animator>();
  engine::RectTransform* rt = gameObject()->rectTransform();
  engine::Transform* parent = rt ? rt->parent() : nullptr;
  engine::RectTransform* parentRect = parent ? parent->AsRect() : nullptr;
  if (rt && parentRect) {
    // Offsets of zero against the parent: the panel covers its parent exactly.
    rt->pivot = parentRect->pivot;
    rt->sizeDelta = parentRect->sizeDelta;
    rt->SetAnchoredPosition({0, 0});
  }
}

bool Menu::IsOpen() { return _animtor && _animtor->controller ? _animtor->GetBool("IsOpen") : open_; }

void Menu::SetIsOpen(bool open) {
  open_ = open;
  if (_animtor && _animtor->controller) _animtor->SetBool("IsOpen", open);
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(const std::string& objectName) {
  engine::GameObject* found = nullptr;
  engine().activeScene().ForEachObject([&](engine::GameObject& g) {
    if (!found && g.name == objectName && g.activeInHierarchy()) found = &g;
  });
  if (found) found->SetActive(false);
}
