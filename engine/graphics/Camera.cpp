/*
 * Converts between world units and screen pixels for an orthographic view and picks the camera
 * that counts as the main one. View() and MainView() take the platform's current screen size into
 * a CameraView, and the conversions then read only that struct. Both point conversions go through
 * pixelRect() and scale(), which keeps them inverses of each other. A CameraView is a snapshot:
 * after a resize or a camera move a new one has to be taken.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Rect CameraView::pixelRect() const {
  float sw = static_cast<float>(std::max(screenWidth, 1));
  float sh = static_cast<float>(std::max(screenHeight, 1));
  float a = aspect > 0 ? aspect : 1;
  // A screen wider than the view gets bars at the sides: 2560 x 720 at 21:9 gives a width of 1680
  // and 440 pixels on each side.
  if (sw / sh > a) {
    float w = sh * a;
    return {(sw - w) * 0.5f, 0, w, sh};
  }
  // Otherwise the width is filled and the bars lie above and below: 720 x 1280 at 4:3 gives a
  // height of 540 starting at y = 370.
  float h = sw / a;
  return {0, (sh - h) * 0.5f, sw, h};
}

float CameraView::FitAspect(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return kReferenceWidth / kReferenceHeight;
  return std::clamp(static_cast<float>(screenWidth) / static_cast<float>(screenHeight), kMinAspect, kMaxAspect);
}

Rect CameraView::worldRect() const {
  float halfHeight = orthographicSize > 0 ? orthographicSize : 1;
  float halfWidth = halfHeight * (aspect > 0 ? aspect : 1);
  return {position.x - halfWidth, position.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

float CameraView::scale() const {
  float size = orthographicSize > 0 ? orthographicSize : 1;
  // The height alone is enough, since pixelRect() already has the view's aspect: 1080 pixels over
  // 2 * 360 units make 1.5.
  return pixelRect().height / (2 * size);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
  Rect r = pixelRect();
  float s = scale();
  return {r.x + r.width * 0.5f + (world.x - position.x) * s, r.y + r.height * 0.5f + (world.y - position.y) * s,
          world.z - position.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  float s = scale();
  return {position.x + (screen.x - r.x - r.width * 0.5f) / s, position.y + (screen.y - r.y - r.height * 0.5f) / s,
          position.z + screen.z};
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {origin, {0, 0, 1}};
}

CameraView Camera::View() const {
  CameraView view;
  Engine& e = engine();
  ScreenSize size = e.platform().GetScreenSize(e);
  view.position = transform()->position();
  view.orthographicSize = orthographicSize;
  view.screenWidth = size.width;
  view.screenHeight = size.height;
  view.aspect = CameraView::FitAspect(size.width, size.height);
  return view;
}

namespace {

// Looks through the active objects in tree order for the first usable camera tagged "MainCamera", remembering the
// first usable one in `first`. Stops at the tagged one: most scenes make their camera first, so the question costs
// next to nothing however many objects the scene holds.
Camera* FindMainCamera(const GameObject& g, Camera*& first) {
  // An inactive object hides its whole subtree, while a disabled camera is merely skipped and the
  // search goes on below it.
  if (!g.activeSelf()) return nullptr;
  for (const auto& component : g.components()) {
    auto* c = dynamic_cast<Camera*>(component.get());
    if (!c || !c->enabled() || c->destroyPending() || g.destroyPending()) continue;
    if (g.tag == "MainCamera") return c;
    if (!first) first = c;
  }
  for (const auto& child : g.children())
    if (Camera* c = FindMainCamera(*child, first)) return c;
  return nullptr;
}

}  // namespace

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  // The fallback is shared by both scenes, so a tagged camera in the persistent scene still wins
  // over an untagged one in the active scene.
  for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& root : scene->roots())
      if (Camera* c = FindMainCamera(*root, first)) return c;
  return first;
}

CameraView Camera::MainView(Engine& engine) {
  if (Camera* c = Main(engine)) return c->View();
  CameraView view;
  ScreenSize size = engine.platform().GetScreenSize(engine);
  view.screenWidth = size.width;
  view.screenHeight = size.height;
  view.aspect = CameraView::FitAspect(size.width, size.height);
  return view;
}

}  // namespace engine
