#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: a transform, an active flag, a layer and components. Owns its children.
class GameObject {
public:
  GameObject(std::string name, Scene* scene, bool withRect);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  // 0..31; ray casts and masks select objects by the bit 1 << layer.
  int layer = 0;
  // A label for lookups such as the main camera's "MainCamera".
  std::string tag;

  Transform* transform() const { return transform_.get(); }
  RectTransform* rectTransform() const { return transform_->AsRect(); }
  Scene* scene() const { return scene_; }
  Engine& engine() const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Activating runs Awake (first time) and OnEnable of the subtree, parents first; deactivating runs OnDisable.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Creates a child object at the end of the children.
  GameObject* CreateChild(std::string childName, bool withRect = true);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // &T::Update names Component's own only when neither T nor a class between overrides it.
    raw->takesUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    Attach(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Depth-first, this object first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->template GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named message handler on every component of this object; returns true when one ran.
  bool SendMessage(const std::string& message);

  // Walks this object and its descendants, parents first.
  void ForEachInTree(const std::function<void(GameObject&)>& fn);

  bool destroyPending() const { return destroyPending_; }

private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void Activate();    // Awake and OnEnable of the subtree that became active
  void Deactivate();  // OnDisable of the subtree that became inactive
  void RunDestroyHooks();  // children first

  Scene* scene_;
  GameObject* parent_ = nullptr;
  bool active_ = true;
  bool destroyPending_ = false;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
