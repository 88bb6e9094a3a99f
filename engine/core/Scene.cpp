/*
 * Owns trees of objects through unique_ptr lists, finds objects by path and records which scene to
 * load next. An object's parent_, its scene_ and the list that owns it must agree. Detach takes it
 * out of its list and clears parent_ but leaves scene_, so whoever places it again, AdoptRoot or
 * Transform::SetParent, must settle scene_ for the whole subtree.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool withRect) {
  if (parent) {
    GameObject* p = parent->gameObject();
    // Takes the parent's scene, which may differ from this one, so the child shares the scene of
    // its tree.
    auto owned = std::make_unique<GameObject>(std::move(name), p->scene_, withRect);
    GameObject* raw = owned.get();
    raw->parent_ = p;
    p->children_.push_back(std::move(owned));
    return raw;
  }
  auto owned = std::make_unique<GameObject>(std::move(name), this, withRect);
  GameObject* raw = owned.get();
  roots_.push_back(std::move(owned));
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name != first || root->destroyPending()) continue;
    if (slash == std::string_view::npos) return root.get();
    // A miss below this root doesn't end the search: a later root with the same name is tried too.
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) {
  // Indexed, because fn may add roots: that could invalidate iterators, and the new roots are
  // visited too.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEachInTree(fn);
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
  auto& list = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  object->parent_ = nullptr;
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
  GameObject* raw = object.get();
  raw->ForEachInTree([this](GameObject& g) { g.scene_ = this; });
  // A negative or too large index appends.
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(std::move(object));
  else
    roots_.insert(roots_.begin() + index, std::move(object));
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Only noted here; a second valid call before the load replaces the first.
  pending_ = name;
}

}  // namespace engine
