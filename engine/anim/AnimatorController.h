#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A state plays one clip (or none: a pose held by the scene).
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// A move to another state once every condition holds (and, with an exit time, once the source state
// has played that far, in normalized time). An empty `from` means from any state but the target itself.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
};

// States, boolean parameters and transitions, shared by every animator that uses them.
class AnimatorController {
public:
  // The first state added is the default state.
  AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr,
                               float speed = 1);
  AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
  AnimatorController& AddTransition(AnimatorTransition transition);
  // The state entered on start and after re-activation, at a normalized time (1: its last pose, no events).
  AnimatorController& SetDefaultState(const std::string& name, float normalizedTime = 0);

  // Returns the index of the named state, or -1.
  int FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;

  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  float defaultNormalizedTime() const { return defaultNormalizedTime_; }

private:
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = -1;
  float defaultNormalizedTime_ = 0;
};

// The panel pattern: states "Open" and "Closed" switched by a bool parameter (default "IsOpen").
// The panel starts in the last pose of the close clip, so it shows closed without animating.
std::shared_ptr<AnimatorController> MakeOpenCloseController(std::shared_ptr<const AnimationClip> openClip,
                                                            std::shared_ptr<const AnimationClip> closeClip,
                                                            const std::string& parameter = "IsOpen");

}  // namespace engine
