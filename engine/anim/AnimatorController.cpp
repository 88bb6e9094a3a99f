/*
 * Builds the table of states, bool parameters and transitions that an animator follows. The Add
 * and Set calls return the controller, so a definition reads as one chain. States are only
 * appended, so an index from FindState stays valid while more are added. A state must exist before
 * SetDefaultState names it, whereas transitions store their state and parameter names unchecked
 * and can come in any order.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  if (FindState(name) >= 0) {
    Log::Warning("Animator: state '" + name + "' is defined twice; the first one is kept");
    return *this;
  }
  states_.push_back({name, std::move(clip), speed});
  if (defaultState_ < 0) defaultState_ = 0;
  return *this;
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  // A repeated name keeps the first default value, here without a log line.
  if (!FindParameter(name)) parameters_.push_back({name, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name, float normalizedTime) {
  int index = FindState(name);
  if (index < 0) {
    Log::Warning("Animator: unknown default state '" + name + "'");
    return *this;
  }
  defaultState_ = index;
  defaultNormalizedTime_ = std::clamp(normalizedTime, 0.0f, 1.0f);
  return *this;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result points into parameters_, so use it before the next AddBool, which may move the
// elements.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

std::shared_ptr<AnimatorController> MakeOpenCloseController(std::shared_ptr<const AnimationClip> openClip,
                                                            std::shared_ptr<const AnimationClip> closeClip,
                                                            const std::string& parameter) {
  auto controller = std::make_shared<AnimatorController>();
  // The two transitions test the same parameter for opposite values, so the states cannot flip
  // back and forth while it stays unchanged.
  controller->AddState("Closed", std::move(closeClip))
      .AddState("Open", std::move(openClip))
      .AddBool(parameter, false)
      .AddTransition({"Closed", "Open", {{parameter, true}}})
      .AddTransition({"Open", "Closed", {{parameter, false}}})
      .SetDefaultState("Closed", 1);
  return controller;
}

}  // namespace engine
