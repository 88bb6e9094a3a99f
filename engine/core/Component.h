#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class RectTransform;

// Kinds of pointer events, as bits of Component::PointerEventsHandled.
inline constexpr unsigned kPointerDown = 1u << 0;
inline constexpr unsigned kPointerUp = 1u << 1;
inline constexpr unsigned kPointerClick = 1u << 2;
inline constexpr unsigned kBeginDrag = 1u << 3;
inline constexpr unsigned kDrag = 1u << 4;
inline constexpr unsigned kEndDrag = 1u << 5;
inline constexpr unsigned kAllPointerEvents = (1u << 6) - 1;

// What a pointer event handler learns of the pointer.
struct PointerEventData {
  int pointerId = -1;  // -1 the mouse's left button, otherwise the finger id
  Vector2 position;    // screen pixels, origin bottom-left
  Vector2 delta;
  Vector2 pressPosition;
  bool dragging = false;
};

// Behaviour attached to a GameObject. The engine calls the lifecycle hooks in this order:
// Awake, OnEnable, Start (before the first Update), Update every frame, OnDisable, OnDestroy.
class Component {
public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  RectTransform* rectTransform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Returns true once Destroy was called on the component or its object (it goes at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  // Called once when the component first becomes active.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Called once, before the first Update.
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  // Called once, at the end of the frame in which the component or its object was destroyed.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Returns true when the event system may send this component pointer events.
  virtual bool ReceivesPointerEvents() const { return false; }
  // Which events it takes, as kPointer... bits; an event goes to the nearest object (from the one hit up
  // through its ancestors) with a component that takes it, so a drag that starts on a button reaches the
  // scroll view around it. By default all events when ReceivesPointerEvents().
  virtual unsigned PointerEventsHandled() const { return ReceivesPointerEvents() ? kAllPointerEvents : 0; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

  // Starts a routine under a name; it first runs in the next routine phase.
  void StartCoroutine(const std::string& name, Routine routine);
  // Stops every routine of this component started under the name.
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(const std::string& name) const;

  // Calls fn once after delay seconds of frame time, addressed by name.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Named handlers that animation events and SendMessage can call.
  void RegisterMessage(const std::string& name, std::function<void()> handler) { messages_[name] = std::move(handler); }
  // Returns true when the component has a handler of that name (and it ran).
  bool ReceiveMessage(const std::string& name);

protected:
  Component() = default;

private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool destroyed_ = false;
  // Whether the class overrides Update (set by GameObject::AddComponent): the engine does not call the empty one
  // of every sticker, button and image each frame.
  bool takesUpdate_ = true;
  std::unordered_map<std::string, std::function<void()>> messages_;

  friend class Scene;
  friend class Engine;
};

}  // namespace engine
