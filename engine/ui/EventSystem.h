#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeCache.h"

namespace engine {

class Engine;
class GameObject;
struct CameraView;
class Scene;

// Sends pointer events to UI elements. Every frame in which a pointer goes down or up, after input and before
// Update, each pointer (the mouse's left button as -1, fingers by id) is hit tested against the graphics that are
// raycast targets (a held pointer keeps the objects it pressed and drags, and is hit tested when asked): the topmost
// one whose rectangle (as transformed on screen) contains the pointer wins, later siblings and children being
// drawn on top, the active scene below the objects that survive scene loads. A CanvasGroup with
// blocksRaycasts false makes its subtree transparent to hits. Each event then goes to the nearest object, from
// the one hit up through its ancestors, with an enabled component that takes that kind of event.
// A click is a down and an up on the same element without moving dragThreshold pixels from the press.
class EventSystem {
public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Screen pixels a pointer must move from where it went down before dragging starts; it also ends the click.
  float dragThreshold = 10;

  // Hit tests this frame's pointers and sends their events.
  void Process();

  // The topmost object with a raycast-target graphic under the screen point; nullptr when none.
  GameObject* RaycastTop(Vector2 screenPosition);
  // Returns true when the pointer is over a raycast-target graphic in this frame. Pointer 0 also means the
  // mouse while no finger 0 is down, since the held mouse counts as touch 0.
  bool IsPointerOverUI(int pointerId) { return PointerTarget(pointerId) != nullptr; }
  // The topmost object under the pointer in this frame; nullptr when it is over no UI element or not down. For
  // a pointer held still or moving it is hit tested when first asked in the frame.
  GameObject* PointerTarget(int pointerId);
  // Drops every reference to the object, which is about to be freed (the engine calls it for each object of a
  // tree it frees).
  void Forget(const GameObject& object);

private:
  struct Candidate {
    GameObject* object;
    std::array<Vector2, 4> quad;  // screen corners: bottom-left, top-left, top-right, bottom-right
  };
  struct PointerState {
    int id = 0;
    GameObject* press = nullptr;  // takes up and click
    GameObject* drag = nullptr;   // takes the drag events
    Vector2 pressPosition;
    Vector2 last;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  struct Target {
    int id;
    Vector2 position;
    GameObject* object;
    bool tested;  // object is the hit test's answer; otherwise it is made when asked
  };

  enum class Kind : std::uint8_t { Other, Graphic, CanvasGroup };
  Kind KindOf(const Component& c);
  bool TakesRaycasts(const GameObject& g);
  bool BlocksRaycasts(const GameObject& g);
  void CollectCandidates();
  void CollectFrom(GameObject& g, const Matrix4x4* parentWorld, const CameraView& view);
  GameObject* HitTest(Vector2 screenPosition) const;
  GameObject* Handler(GameObject* hit, unsigned kind) const;
  bool Usable(const GameObject* object) const;
  void Send(GameObject* object, unsigned kind, const PointerEventData& data);
  // Returns true when a handler loaded a scene at once during this Process.
  bool sceneReplaced() const;

  Engine& engine_;
  std::vector<Candidate> candidates_;
  bool candidatesFresh_ = false;  // candidates_ were collected in this frame
  TypeCache<Kind> kinds_;
  std::vector<PointerState> pointers_;
  std::vector<Target> targets_;
  const Scene* sceneAtStart_ = nullptr;
};

}  // namespace engine
