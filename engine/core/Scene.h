#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// A function that builds an object tree under parent (or as a root when parent is null) and returns its root.
using ObjectTemplate = std::function<GameObject*(Scene& scene, Transform* parent)>;

// A tree of named objects. The engine keeps the active scene and one scene of objects that survive scene loads.
class Scene {
public:
  Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // Creates an object under parent, or as a root when parent is null. UI objects get a rectangle.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool withRect = true);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Finds by a path from the roots ("Canvas/SubMenus"), inactive objects included.
  GameObject* Find(std::string_view path) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& root : roots_) root->template GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  void ForEachObject(const std::function<void(GameObject&)>& fn);

private:
  friend class Transform;
  friend class GameObject;
  friend class Engine;

  std::unique_ptr<GameObject> Detach(GameObject* object);
  void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);

  std::string name_;
  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes registered by name and built by functions; loads happen at the end of the frame.
class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;

  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  std::vector<std::string> Names() const;
  // Asks for a scene load at the end of this frame; an unknown name is logged and the current scene stays.
  void LoadScene(const std::string& name);

  const std::string& pendingScene() const { return pending_; }

private:
  friend class Engine;
  std::map<std::string, Builder> builders_;
  std::string pending_;
};

}  // namespace engine
