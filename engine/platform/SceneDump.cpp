/*
 * Describes the live scenes as JSON text. SceneDumpJson starts DumpTree at each root of the two
 * scenes, and DumpTree appends one flat entry per object before recursing into its children, so
 * the hierarchy survives only in the order and the path strings. Each entry takes its rectangle
 * from ScreenRectOf and its component names from ComponentTypeName. WriteSceneDump puts the
 * finished text into a file.
 */
#include "engine/platform/SceneDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

std::string ComponentTypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; when it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Template arguments are kept whole; only the namespaces before the class go.
  size_t end = name.find('<');
  // Searching backwards from the '<' turns "a::Box<b::Item>" into "Box<b::Item>"; without a '<',
  // end is npos and the whole name is searched.
  size_t colons = name.rfind("::", end);
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

Rect ScreenRectOf(Engine& engine, GameObject& object) {
  CameraView view = Camera::MainView(engine);
  std::vector<Vector3> points;
  if (RectTransform* rt = object.rectTransform()) {
    auto corners = rt->GetWorldCorners();
    points.assign(corners.begin(), corners.end());
  } else if (auto* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh) {
    Matrix4x4 m = object.transform()->localToWorldMatrix();
    for (const Vector3& v : filter->mesh->vertices) points.push_back(m.MultiplyPoint(v));
  }
  // Also covers a mesh without vertices. It guarantees that points[0] exists, and a single point
  // gives a rectangle of zero size.
  if (points.empty()) points.push_back(object.transform()->position());
  Vector2 lo = view.WorldToScreenPoint(points[0]).xy(), hi = lo;
  // Bounds are taken after projection, so a rotated object gets the upright box around its
  // projected points.
  for (const Vector3& p : points) {
    Vector2 s = view.WorldToScreenPoint(p).xy();
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

void DumpTree(Engine& engine, GameObject& g, const std::string& parentPath, const std::string& scene,
              nlohmann::json& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if (g.destroyPending()) return;
  // A child "Play" under the root "Canvas" becomes "Canvas/Play"; siblings of the same name share
  // one path.
  const std::string path = parentPath.empty() ? g.name : parentPath + "/" + g.name;
  nlohmann::json o;
  o["path"] = path;
  o["scene"] = scene;
  o["active"] = g.activeInHierarchy();
  Rect r = ScreenRectOf(engine, g);
  o["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : g.components()) {
    components.push_back(ComponentTypeName(*c));
    // With several labels on one object the first one wins; the same holds for buttons below.
    if (auto* text = dynamic_cast<const Text*>(c.get()); text && !o.contains("text")) o["text"] = text->text;
    if (auto* button = dynamic_cast<const Button*>(c.get()); button && !o.contains("interactable"))
      o["interactable"] = button->interactable;
  }
  o["components"] = std::move(components);
  // o is moved from here, which is why the recursion uses the separate path string.
  out.push_back(std::move(o));
  for (const auto& child : g.children()) DumpTree(engine, *child, path, scene, out);
}

}  // namespace

std::string SceneDumpJson(Engine& engine) {
  nlohmann::json objects = nlohmann::json::array();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& root : scene->roots()) DumpTree(engine, *root, "", scene->name(), objects);
  ScreenSize size = engine.platform().GetScreenSize(engine);
  nlohmann::json doc;
  doc["screen"] = {{"width", size.width}, {"height", size.height}};
  doc["objects"] = std::move(objects);
  // Invalid UTF-8 in a label is replaced rather than failing the whole dump.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteSceneDump(Engine& engine, const std::string& file) {
  std::string text = SceneDumpJson(engine);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The explicit flush brings out errors of buffered bytes, such as a full disk, while they can
  // still be reported; the destructor would swallow them.
  if (!out || !out.flush()) {
    Log::Error("Platform: cannot write the scene dump " + file);
    return false;
  }
  return true;
}

}  // namespace engine
