/*
 * Gives a component its way to its object and engine, and keeps its enable and disable hooks
 * paired. Routines and delayed calls are not stored here but in the engine's lists, with this
 * component as their owner. The accessors and scheduling calls use gameObject_ unchecked, so the
 * component must be attached to an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Here only the flag changes and no hook runs, because the component is not live in the scene.
  if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
  // enabledCalled_ records which hook ran last, so OnEnable and OnDisable strictly alternate.
  if (enabled_ && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled_ && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
  engine().StartRoutine(this, name, std::move(routine));
}
// The engine takes the name by pointer, where null means every routine of this component.
void Component::StopCoroutine(const std::string& name) { engine().StopRoutines(this, &name); }
void Component::StopAllCoroutines() { engine().StopRoutines(this, nullptr); }
bool Component::IsCoroutineRunning(const std::string& name) const { return engine().IsRoutineRunning(this, name); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // A negative repeat marks a call that runs once; from 0 up the engine schedules it again.
  engine().AddDelayedCall(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  engine().AddDelayedCall(this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { engine().CancelDelayedCalls(this, &name); }
void Component::CancelInvoke() { engine().CancelDelayedCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return engine().IsInvoking(this, name); }

bool Component::ReceiveMessage(const std::string& name) {
  auto it = messages_.find(name);
  if (it == messages_.end()) return false;
  auto handler = it->second;  // the handler may replace itself
  handler();
  return true;
}

}  // namespace engine
