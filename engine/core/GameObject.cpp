/*
 * Builds the nodes of the scene tree and runs component hooks as nodes become active, become
 * inactive or are destroyed. SetActive and Attach run no hooks while the engine is building a
 * tree. The flags awoken_, enabledCalled_ and destroyed_ on a component keep Awake and OnDestroy
 * to one run and pair OnEnable with OnDisable, even when a hook changes the tree it is called
 * from.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* scene, bool withRect)
    : name(std::move(objectName)), scene_(scene) {
  if (withRect)
    transform_ = std::make_unique<RectTransform>(this);
  else
    transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() {
  // Children go first, then components, so that no component outlives the object it points to.
  children_.clear();
  components_.clear();
}

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  // The object's own flag does not decide alone: under an inactive parent both was and now are
  // false, so flipping the child runs no hooks.
  bool was = activeInHierarchy();
  active_ = active;
  bool now = activeInHierarchy();
  if (engine().lifecycleSuspended()) return;
  if (was && !now) Deactivate();
  if (!was && now) Activate();
}

GameObject* GameObject::CreateChild(std::string childName, bool withRect) {
  return scene_->CreateObject(std::move(childName), transform(), withRect);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (engine().lifecycleSuspended() || !activeInHierarchy()) return;
  if (!c->awoken_) {
    // Set before the call, so that an Awake which toggles this object off and on does not run a
    // second time through Activate.
    c->awoken_ = true;
    c->Awake();
  }
  // Awake may have deactivated the object, or have had OnEnable run already by toggling it, so
  // both are tested after it.
  if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void GameObject::Activate() {
  if (destroyPending_) return;
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!activeInHierarchy()) return;  // Awake deactivated us
    if (c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  // The hierarchy is checked again for each child, since a hook of an earlier one may have
  // switched this object off.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_ && activeInHierarchy()) children_[i]->Activate();
}

void GameObject::Deactivate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // Routines end when their object is deactivated.
    engine().StopRoutines(c, nullptr);
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->Deactivate();
}

void GameObject::RunDestroyHooks() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    // A component that never woke is marked too, but gets no OnDestroy.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
  }
}

bool GameObject::SendMessage(const std::string& message) {
  bool any = false;
  // An answer does not end the loop: later components still receive the message.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyPending_ && components_[i]->ReceiveMessage(message)) any = true;
  return any;
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
}

}  // namespace engine
