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

}  // namespace

EventSystem::Kind EventSystem::KindOf(const Component& c) {
  return kinds_.Get(typeid(c), [&c] {
    return dynamic_cast<const Graphic*>(&c)       ? Kind::Graphic
           : dynamic_cast<const CanvasGroup*>(&c) ? Kind::CanvasGroup
                                                  : Kind::Other;
  });
}

bool EventSystem::TakesRaycasts(const GameObject& g) {
  for (const auto& c : g.components())
    if (KindOf(*c) == Kind::Graphic && !c->destroyPending() && c->enabled() &&
        static_cast<const Graphic&>(*c).raycastTarget)
      return true;
  return false;
}

bool EventSystem::BlocksRaycasts(const GameObject& g) {
  for (const auto& c : g.components())
    if (KindOf(*c) == Kind::CanvasGroup && !c->destroyPending() && c->enabled() &&
        !static_cast<const CanvasGroup&>(*c).blocksRaycasts)
      return false;
  return true;
}

void EventSystem::CollectCandidates() {
  candidates_.clear();
  const CameraView view = Camera::MainView(engine_);
  for (const auto& root : engine_.activeScene().roots()) CollectFrom(*root, nullptr, view);
  for (const auto& root : engine_.persistentScene().roots()) CollectFrom(*root, nullptr, view);
  candidatesFresh_ = true;
}

// Walks in drawing order, so later candidates are on top. A subtree that is inactive or does not block raycasts
// holds no candidate, so it is not walked; each object's world matrix is its parent's times its own.
void EventSystem::CollectFrom(GameObject& g, const Matrix4x4* parentWorld, const CameraView& view) {
  if (!g.activeSelf() || g.destroyPending() || !BlocksRaycasts(g)) return;
  const Matrix4x4 world = parentWorld ? *parentWorld * g.transform()->LocalMatrix() : g.transform()->LocalMatrix();
  if (RectTransform* rt = g.rectTransform(); rt && TakesRaycasts(g)) {
    const Rect r = rt->rect();
    const Vector3 corners[4] = {world.MultiplyPoint({r.x, r.y, 0}), world.MultiplyPoint({r.x, r.y + r.height, 0}),
                                world.MultiplyPoint({r.x + r.width, r.y + r.height, 0}),
                                world.MultiplyPoint({r.x + r.width, r.y, 0})};
    Candidate c{&g, {}};
    for (int i = 0; i < 4; ++i) c.quad[i] = view.WorldToScreenPoint(corners[i]).xy();
    candidates_.push_back(c);
  }
  for (const auto& child : g.children()) CollectFrom(*child, &world, view);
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

void EventSystem::Forget(const GameObject& object) {
  for (PointerState& s : pointers_) {
    if (s.press == &object) s.press = nullptr;
    if (s.drag == &object) s.drag = nullptr;
  }
  for (Target& t : targets_)
    if (t.object == &object) t.object = nullptr;
  // The objects hit tested before this one went are looked at again when next asked about.
  candidates_.clear();
  candidatesFresh_ = false;
}

bool EventSystem::sceneReplaced() const { return sceneAtStart_ && &engine_.activeScene() != sceneAtStart_; }

bool EventSystem::Usable(const GameObject* object) const {
  // Objects that were freed were forgotten (Forget), so every pointer kept here is a live object.
  return object && !object->destroyPending() && object->activeInHierarchy();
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

GameObject* EventSystem::PointerTarget(int pointerId) {
  const auto byId = [this](int id) -> Target* {
    auto it = std::find_if(targets_.begin(), targets_.end(), [id](const Target& t) { return t.id == id; });
    return it == targets_.end() ? nullptr : &*it;
  };
  Target* found = byId(pointerId);
  if (!found && pointerId == 0) found = byId(-1);
  if (!found) return nullptr;
  if (!found->tested) {
    if (!candidatesFresh_) CollectCandidates();
    found->object = HitTest(found->position);
    found->tested = true;
  }
  return found->object;
}

void EventSystem::Process() {
  std::vector<Input::Pointer> pointers = engine_.input.Pointers();
  targets_.clear();
  candidates_.clear();
  candidatesFresh_ = false;
  if (pointers.empty() && pointers_.empty()) return;
  // Only a pointer going down or up needs to know what it is over now; a held one keeps the objects it pressed
  // and drags, and what it is over is found when someone asks (PointerTarget).
  const bool pressOrRelease =
      std::any_of(pointers.begin(), pointers.end(), [](const Input::Pointer& p) { return p.down || p.up; });
  if (pressOrRelease) CollectCandidates();
  sceneAtStart_ = &engine_.activeScene();

  std::vector<PointerState> next;
  for (const Input::Pointer& p : pointers) {
    GameObject* hit = pressOrRelease ? HitTest(p.position) : nullptr;
    targets_.push_back({p.id, p.position, hit, pressOrRelease});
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
