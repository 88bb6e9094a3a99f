#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The quad of a transformed rectangle is a parallelogram: inside when the point is on the same side of
// every edge, whatever the winding (a negative scale mirrors it).
bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
  float area = Cross(q[2] - q[0], q[3] - q[1]);
  if (std::fabs(area) < 1e-6f) return false;
  bool anyNegative = false, anyPositive = false;
  for (int i = 0; i < 4; ++i) {
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    if (c < 0) anyNegative = true;
    if (c > 0) anyPositive = true;
  }
  return !(anyNegative && anyPositive);
}

bool TakesRaycasts(const GameObject& g) {
  for (Graphic* graphic : g.GetComponents<Graphic>())
    if (graphic->enabled() && graphic->raycastTarget) return true;
  return false;
}

bool BlocksRaycasts(const GameObject& g) {
  for (CanvasGroup* group : g.GetComponents<CanvasGroup>())
    if (group->enabled() && !group->blocksRaycasts) return false;
  return true;
}

}  // namespace

void EventSystem::CollectCandidates() {
  candidates_.clear();
  alive_.clear();
  CameraView view = Camera::MainView(engine_);
  // Walks in drawing order, so later candidates are on top.
  std::function<void(GameObject&, bool)> walk = [&](GameObject& g, bool hittable) {
    alive_.insert(&g);
    bool active = hittable && g.activeSelf() && !g.destroyPending();
    if (active && !BlocksRaycasts(g)) active = false;
    if (active && g.rectTransform() && TakesRaycasts(g)) {
      auto corners = g.rectTransform()->GetWorldCorners();
      Candidate c{&g, {}};
      for (int i = 0; i < 4; ++i) c.quad[i] = view.WorldToScreenPoint(corners[i]).xy();
      candidates_.push_back(c);
    }
    for (const auto& child : g.children()) walk(*child, active);
  };
  for (const auto& root : engine_.activeScene().roots()) walk(*root, true);
  for (const auto& root : engine_.persistentScene().roots()) walk(*root, true);
}

GameObject* EventSystem::HitTest(Vector2 p) const {
  for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
    if (InsideQuad(it->quad, p)) return it->object;
  return nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPosition) {
  CollectCandidates();
  return HitTest(screenPosition);
}

bool EventSystem::sceneReplaced() const { return sceneAtStart_ && &engine_.activeScene() != sceneAtStart_; }

bool EventSystem::Usable(const GameObject* object) const {
  return object && alive_.count(object) && !object->destroyPending() && object->activeInHierarchy();
}

GameObject* EventSystem::Handler(GameObject* hit, unsigned kind) const {
  for (GameObject* g = hit; g; g = g->parent())
    for (const auto& c : g->components())
      if (c->isActiveAndEnabled() && (c->PointerEventsHandled() & kind)) return g;
  return nullptr;
}

void EventSystem::Send(GameObject* object, unsigned kind, const PointerEventData& data) {
  if (sceneReplaced() || !Usable(object)) return;
  // A handler may add components; destroyed ones stay in place until the end of the frame.
  std::vector<Component*> receivers;
  for (const auto& c : object->components())
    if (c->isActiveAndEnabled() && (c->PointerEventsHandled() & kind)) receivers.push_back(c.get());
  for (Component* c : receivers) {
    if (sceneReplaced()) return;
    if (!c->isActiveAndEnabled()) continue;
    switch (kind) {
      case kPointerDown: c->OnPointerDown(data); break;
      case kPointerUp: c->OnPointerUp(data); break;
      case kPointerClick: c->OnPointerClick(data); break;
      case kBeginDrag: c->OnBeginDrag(data); break;
      case kDrag: c->OnDrag(data); break;
      case kEndDrag: c->OnEndDrag(data); break;
      default: break;
    }
  }
}

GameObject* EventSystem::PointerTarget(int pointerId) const {
  for (const Target& t : targets_)
    if (t.id == pointerId) return t.object;
  if (pointerId == 0)
    for (const Target& t : targets_)
      if (t.id == -1) return t.object;
  return nullptr;
}

void EventSystem::Process() {
  std::vector<Input::Pointer> pointers = engine_.input.Pointers();
  targets_.clear();
  if (pointers.empty() && pointers_.empty()) return;
  CollectCandidates();
  sceneAtStart_ = &engine_.activeScene();

  std::vector<PointerState> next;
  for (const Input::Pointer& p : pointers) {
    GameObject* hit = HitTest(p.position);
    targets_.push_back({p.id, hit});
    auto found = std::find_if(pointers_.begin(), pointers_.end(), [&p](const PointerState& s) { return s.id == p.id; });
    PointerState s;
    if (found != pointers_.end() && !p.down) s = *found;
    s.id = p.id;

    PointerEventData data;
    data.pointerId = p.id;
    data.position = p.position;
    if (p.down) {
      s.pressPosition = p.position;
      s.last = p.position;
      s.dragging = false;
      s.eligibleForClick = true;
      s.press = Handler(hit, kPointerDown);
      if (!s.press) s.press = Handler(hit, kPointerClick);
      s.drag = Handler(hit, kDrag | kBeginDrag);
      data.pressPosition = p.position;
      Send(s.press, kPointerDown, data);
    } else if (found == pointers_.end()) {
      // Held since before anything listened: no press to continue.
      s.pressPosition = s.last = p.position;
    }
    data.pressPosition = s.pressPosition;
    data.delta = p.position - s.last;

    if (!p.down) {
      Vector2 fromPress = p.position - s.pressPosition;
      bool beyond = Vector2::Dot(fromPress, fromPress) >= dragThreshold * dragThreshold;
      if (beyond) s.eligibleForClick = false;
      if (beyond && !s.dragging && Usable(s.drag)) {
        s.dragging = true;
        data.dragging = true;
        Send(s.drag, kBeginDrag, data);
        if (s.press && s.press != s.drag) {
          // The drag belongs to an element around the pressed one (a scroll view around a button).
          Send(s.press, kPointerUp, data);
          s.press = nullptr;
        }
      }
      data.dragging = s.dragging;
      if (s.dragging && data.delta != Vector2{}) Send(s.drag, kDrag, data);
    }

    if (p.up) {
      Send(s.press, kPointerUp, data);
      if (!sceneReplaced() && s.eligibleForClick && s.press && Handler(hit, kPointerClick) == s.press)
        Send(s.press, kPointerClick, data);
      if (s.dragging) Send(s.drag, kEndDrag, data);
    } else {
      s.last = p.position;
      next.push_back(s);
    }
    if (sceneReplaced()) {
      // A handler loaded a scene at once: every object looked at so far is gone.
      pointers_.clear();
      targets_.clear();
      return;
    }
  }
  pointers_ = std::move(next);
}

}  // namespace engine
