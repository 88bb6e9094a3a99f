#pragma once

#include <functional>
#include <utility>

#include "engine/ui/Button.h"

namespace ButtonExtension {

// Adds to the button's click handlers an action that calls OnClick with param, as given now.
template <class T>
void AddEventListener(engine::Button* button, T param, std::function<void(T)> OnClick) {
  if (!button || !OnClick) return;
  button->onClick.AddListener([param = std::move(param), OnClick = std::move(OnClick)] { OnClick(param); });
}

}  // namespace ButtonExtension
