#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

// Plays the states of a controller on its object: one state at a time, switched by Play or by transitions
// on boolean parameters. Each Update advances the state's clip by the frame time, writes the animated values
// and fires the clip's events whose time the clip passed in this frame, each once per pass.
// Deactivating the object resets the animator: on re-activation it starts again in the default state with
// the parameters at their defaults (unless keepStateOnDisable).
class Animator : public Component {
public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;
  bool keepStateOnDisable = false;

  // Starts the named state from normalizedTime (0: its beginning), even if it is the current one.
  // An unknown name is logged and ignored.
  void Play(const std::string& stateName, float normalizedTime = 0);
  // Sets a bool parameter; an unknown name is logged and ignored.
  void SetBool(const std::string& name, bool value);
  // Returns the parameter's value, false for an unknown name.
  bool GetBool(const std::string& name);

  bool HasState(const std::string& stateName) const;
  // Empty while there is no controller or no state.
  std::string currentStateName();
  bool IsInState(const std::string& stateName) { return currentStateName() == stateName; }
  // Seconds played in the current state, and the same in clip lengths (can exceed 1 for a finished clip).
  double stateTime() const { return time_; }
  float normalizedTime() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  // Resets to the default state when the controller changed or the object was re-activated.
  bool Prepare();
  void Enter(int state, float normalizedTime);
  // True when t leads away from the state named current and all its conditions hold, whatever its exit time.
  bool ConditionsHold(const AnimatorTransition& t, const std::string& current) const;
  void TryTransition();
  void Advance(double dt);
  // True while the current state still changes something with time (a clip playing, or a transition that
  // waits for its exit time).
  bool Moving();
  void FireEvents(const AnimationClip& clip, double lo, double hi);
  void Send(const std::string& functionName);
  const AnimatorState* state() const;

  const AnimatorController* preparedFor_ = nullptr;
  bool resetPending_ = true;
  int state_ = -1;
  double time_ = 0;
  double eventCursor_ = 0;  // events later than this, up to the clip time, fire next
  bool finalPoseWritten_ = false;
  unsigned entries_ = 0;  // counts state entries, so event handlers that switch states end a pass
  std::unordered_map<std::string, bool> parameters_;
};

}  // namespace engine
