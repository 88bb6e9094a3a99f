#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Frame times add up in floating point: 30 frames of 1/60 s must reach an event at 0.5 s.
constexpr double kEventEpsilon = 1e-6;
// A looping clip much shorter than a frame fires at most this many passes per frame.
constexpr int kMaxLoopsPerFrame = 64;
}  // namespace

const AnimatorState* Animator::state() const {
  if (!controller || state_ < 0 || state_ >= static_cast<int>(controller->states().size())) return nullptr;
  return &controller->states()[state_];
}

bool Animator::Prepare() {
  if (!controller) return false;
  if (preparedFor_ == controller.get() && !resetPending_) return true;
  preparedFor_ = controller.get();
  resetPending_ = false;
  parameters_.clear();
  for (const auto& p : controller->parameters()) parameters_[p.name] = p.defaultValue;
  state_ = -1;
  if (controller->defaultState() >= 0) Enter(controller->defaultState(), controller->defaultNormalizedTime());
  return true;
}

void Animator::Enter(int index, float normalizedTime) {
  ++entries_;
  state_ = index;
  const AnimatorState* s = state();
  float length = s && s->clip ? s->clip->length() : 0;
  time_ = static_cast<double>(normalizedTime) * length;
  // Events at the start time fire; those before it do not (a default state entered at its end fires none).
  eventCursor_ = normalizedTime > 0 ? time_ + kEventEpsilon : time_ - kEventEpsilon;
  finalPoseWritten_ = false;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!Prepare()) {
    Log::Warning("Animator: '" + gameObject()->name + "' has no controller to play '" + stateName + "'");
    return;
  }
  int index = controller->FindState(stateName);
  if (index < 0) {
    Log::Warning("Animator: unknown state '" + stateName + "' on '" + gameObject()->name + "'");
    return;
  }
  Enter(index, std::clamp(normalizedTime, 0.0f, 1.0f));
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!Prepare()) {
    Log::Warning("Animator: '" + gameObject()->name + "' has no controller for parameter '" + name + "'");
    return;
  }
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Log::Warning("Animator: unknown parameter '" + name + "' on '" + gameObject()->name + "'");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(const std::string& name) {
  if (!Prepare()) return false;
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

bool Animator::HasState(const std::string& stateName) const {
  return controller && controller->FindState(stateName) >= 0;
}

std::string Animator::currentStateName() {
  if (!Prepare()) return {};
  const AnimatorState* s = state();
  return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
  const AnimatorState* s = state();
  if (!s) return 0;
  float length = s->clip ? s->clip->length() : 0;
  return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::OnEnable() {
  if (!keepStateOnDisable) resetPending_ = true;
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) resetPending_ = true;
}

void Animator::Update() {
  if (!Prepare() || !state()) return;
  TryTransition();
  Advance(static_cast<double>(engine().time.deltaTime) * speed * state()->speed);
  if (Moving()) engine().RequestFrame();
}

bool Animator::Moving() {
  const AnimatorState* s = state();
  if (!s || speed * s->speed == 0) return false;
  if (s->clip && (s->clip->loop || !finalPoseWritten_)) return true;
  // A finished state waits for a transition whose conditions hold but whose exit time has not come; one
  // that waits on a parameter comes with the input that sets it.
  // Iterator forms: the browser build's standard library has no ranges algorithms yet.
  const auto& transitions = controller->transitions();
  return std::any_of(transitions.begin(), transitions.end(),
                     [&](const AnimatorTransition& t) { return ConditionsHold(t, s->name); });
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const std::string& current) const {
  if (t.from.empty() ? t.to == current : t.from != current) return false;
  return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
    auto it = parameters_.find(c.parameter);
    return it != parameters_.end() && it->second == c.value;
  });
}

void Animator::TryTransition() {
  const std::string& current = state()->name;
  for (const auto& t : controller->transitions()) {
    if (!ConditionsHold(t, current)) continue;
    if (t.hasExitTime && normalizedTime() + kEventEpsilon < t.exitTime) continue;
    int target = controller->FindState(t.to);
    if (target < 0) {
      Log::Warning("Animator: transition to unknown state '" + t.to + "' on '" + gameObject()->name + "'");
      continue;
    }
    Enter(target, 0);
    return;  // one transition per frame
  }
}

void Animator::Advance(double dt) {
  const AnimatorState* s = state();
  time_ += std::max(0.0, dt);
  if (!s->clip) return;
  // Copy the pointer: an event handler may replace the controller or play another state.
  std::shared_ptr<const AnimationClip> clip = s->clip;
  double length = clip->length();
  bool finished = !clip->loop && time_ >= length;
  if (!finished || !finalPoseWritten_) {
    double t = clip->loop && length > 0 ? std::fmod(time_, length) : std::min(time_, length);
    clip->Apply(*gameObject(), static_cast<float>(t));
    finalPoseWritten_ = finished;
  }
  double lo = eventCursor_;
  double hi = time_ + kEventEpsilon;
  eventCursor_ = hi;
  FireEvents(*clip, lo, hi);
}

void Animator::Send(const std::string& functionName) {
  if (!gameObject()->SendMessage(functionName))
    Log::Warning("Animator: event '" + functionName + "' has no receiver on '" + gameObject()->name + "'");
}

void Animator::FireEvents(const AnimationClip& clip, double lo, double hi) {
  if (clip.events().empty() || hi <= lo) return;
  double length = clip.length();
  // A handler that enters a state (Play, a reset) or switches the animator off ends the events of this pass.
  auto restarted = [this, entry = entries_] { return entries_ != entry || !isActiveAndEnabled(); };
  if (!clip.loop || length <= 0) {
    for (const auto& e : clip.events()) {
      if (e.time > lo && e.time <= hi) {
        Send(e.functionName);
        if (restarted()) return;
      }
    }
    return;
  }
  long first = static_cast<long>(std::floor(std::max(0.0, lo) / length));
  long last = static_cast<long>(std::floor(hi / length));
  if (last - first > kMaxLoopsPerFrame) first = last - kMaxLoopsPerFrame;
  for (long k = first; k <= last; ++k)
    for (const auto& e : clip.events()) {
      double at = k * length + e.time;
      if (at > lo && at <= hi) {
        Send(e.functionName);
        if (restarted()) return;
      }
    }
}

}  // namespace engine
