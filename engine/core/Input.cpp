/*
 * Turns queued raw pointer, key, scroll and drop events into the state that one frame sees.
 * BeginFrame clears the one-frame flags, replays the queue in order, holds back pointer events
 * that would hide a press or a release, then builds the touch list and settles button 0. The real
 * mouse's flags stay apart from the reported button 0, so a finger can stand in for the mouse
 * there without showing up as a second pointer.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::QueuePointerDown(Vector2 position, int finger) { queue_.push_back({EventKind::Down, position, finger}); }
void Input::QueuePointerMove(Vector2 position, int finger) { queue_.push_back({EventKind::Move, position, finger}); }
void Input::QueuePointerUp(Vector2 position, int finger) { queue_.push_back({EventKind::Up, position, finger}); }
void Input::QueueBack() { queue_.push_back({EventKind::Back, {}, -1}); }
// The delta travels in the event's position field.
void Input::QueueScroll(Vector2 delta) { queue_.push_back({EventKind::Scroll, delta, -1}); }
// Here finger carries the button state, 1 for down and 0 for up, not a pointer id.
void Input::QueueMiddleButton(bool down) { queue_.push_back({EventKind::Middle, {}, down ? 1 : 0}); }
void Input::QueueSpace(bool down) { queue_.push_back({EventKind::Space, {}, down ? 1 : 0}); }
void Input::QueueDrop(std::string path) { droppedQueue_.push_back(std::move(path)); }

void Input::BeginFrame() {
  mouseDown_ = mouseUp_ = backDown_ = false;
  middleDown_ = middleUp_ = false;
  scrollDelta_ = {};
  dropped_ = std::exchange(droppedQueue_, {});
  // A finger that ended stays in the list for the rest of that frame, so its release can be
  // reported, and leaves at the start of the next.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (auto& f : fingers_) {
    f.previous = f.position;
    f.began = false;
  }
  Vector2 mouseBefore = mousePosition_;
  bool mouseWasHeld = mouseHeld_;

  // A pointer whose events cannot all be shown this frame (a down and an up) keeps the rest for the next.
  std::vector<Event> later;
  // Ids of pointers with an event held back in this frame. Down, up, down, up queued at once on
  // one pointer takes four frames: each frame applies one event and puts the rest back.
  std::vector<int> deferred;
  auto isDeferred = [&deferred](int id) { return std::find(deferred.begin(), deferred.end(), id) != deferred.end(); };
  for (const Event& e : queue_) {
    if (e.kind == EventKind::Back) {
      backDown_ = true;
      continue;
    }
    if (e.kind == EventKind::Scroll) {
      scrollDelta_ += e.position;
      continue;
    }
    if (e.kind == EventKind::Space) {
      spaceHeld_ = e.finger != 0;
      continue;
    }
    if (e.kind == EventKind::Middle) {
      const bool down = e.finger != 0;
      // Unlike the left button, a middle press and release in one frame are both reported at once,
      // with held already false.
      if (down && !middleHeld_) middleDown_ = middleHeld_ = true;
      if (!down && middleHeld_) {
        middleHeld_ = false;
        middleUp_ = true;
      }
      continue;
    }
    // Once one event of a pointer waits, its later ones must wait as well, or a move or release
    // would overtake it. Other pointers carry on.
    if (isDeferred(e.finger)) {
      later.push_back(e);
      continue;
    }
    if (e.finger < 0) {
      switch (e.kind) {
        case EventKind::Down:
          if (mouseUp_) {
            deferred.push_back(-1);
            later.push_back(e);
          } else if (!mouseHeld_) {
            mouseDown_ = mouseHeld_ = true;
            mousePosition_ = e.position;
          }
          break;
        case EventKind::Move: mousePosition_ = e.position; break;
        case EventKind::Up:
          // The press was made in this frame, so the release waits; otherwise the button would
          // never be seen held.
          if (mouseDown_) {
            deferred.push_back(-1);
            later.push_back(e);
          } else if (mouseHeld_) {
            mouseHeld_ = false;
            mouseUp_ = true;
            mousePosition_ = e.position;
          }
          break;
        default: break;
      }
      continue;
    }
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&e](const Finger& f) { return f.id == e.finger; });
    switch (e.kind) {
      case EventKind::Down:
        // Position and previous start out equal. A second down for a finger still held is ignored.
        if (it == fingers_.end()) {
          fingers_.push_back({e.finger, e.position, e.position, true, false});
        } else if (it->ended) {
          deferred.push_back(e.finger);
          later.push_back(e);
        }
        break;
      case EventKind::Move:
        if (it != fingers_.end() && !it->ended) it->position = e.position;
        break;
      case EventKind::Up:
        if (it == fingers_.end() || it->ended) break;
        if (it->began) {
          deferred.push_back(e.finger);
          later.push_back(e);
        } else {
          it->position = e.position;
          it->ended = true;
        }
        break;
      default: break;
    }
  }
  queue_ = std::move(later);

  touches_.clear();
  bool realFingerZero = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id == 0; });
  // A real finger with id 0 takes precedence, so that two touches never share that id.
  if ((mouseDown_ || mouseHeld_ || mouseUp_) && !realFingerZero) {
    Touch t;
    t.fingerId = 0;
    t.position = mousePosition_;
    if (mouseDown_) {
      t.phase = TouchPhase::Began;
      mouseTouchPrevious_ = mousePosition_;
    } else {
      // Movement is measured from where the mouse touch was last reported: held at (10, 10) and
      // now at (13, 10) gives (3, 0) and Moved.
      t.deltaPosition = mousePosition_ - (mouseWasHeld ? mouseTouchPrevious_ : mouseBefore);
      t.phase = mouseUp_ ? TouchPhase::Ended : (t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved);
    }
    mouseTouchPrevious_ = mousePosition_;
    touches_.push_back(t);
  }
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vector2{} : f.position - f.previous;
    if (f.began)
      t.phase = TouchPhase::Began;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else
      t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    touches_.push_back(t);
  }
  // The mouse touch was added first, so it is the one kept; without it, the finger that has been
  // down longest stays.
  if (!multiTouchEnabled && touches_.size() > 1) touches_.resize(1);
  ReportButtonZero();
}

void Input::ReportButtonZero() {
  // The first finger is still found in the frame it ends, which lets its release be reported as
  // button 0 going up.
  auto primary = std::find_if(fingers_.begin(), fingers_.end(), [this](const Finger& f) { return f.id == primaryFinger_; });
  if (primary == fingers_.end()) {
    primaryFinger_ = -1;
    // Only a finger that lands on an empty screen becomes the first finger; a later one never takes over.
    const bool othersHeld = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.began; });
    // Suppose fingers 1 and 2 are held and 1 lifts. In the next frame 1 is gone, but 2 did not
    // begin then, so button 0 stays up until a finger lands with no other in the list. If two land
    // in the same frame, the one queued first is chosen.
    auto began = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.began; });
    if (!othersHeld && began != fingers_.end()) {
      primaryFinger_ = began->id;
      primary = began;
    }
  }
  // A mouse in use wins over the finger; with neither, the three flags are copied as false.
  if (mouseDown_ || mouseHeld_ || mouseUp_ || primary == fingers_.end()) {
    buttonDown_ = mouseDown_;
    buttonHeld_ = mouseHeld_;
    buttonUp_ = mouseUp_;
    return;
  }
  buttonDown_ = primary->began;
  buttonHeld_ = !primary->ended;
  buttonUp_ = primary->ended;
  mousePosition_ = primary->position;
}

std::vector<Input::Pointer> Input::Pointers() const {
  std::vector<Pointer> out;
  // Reads the real mouse's flags, not the reported button, so a finger standing in for button 0 is
  // listed once, under its own id. A pointer released in this frame is still listed, with held
  // false.
  if (mouseDown_ || mouseHeld_ || mouseUp_) out.push_back({-1, mousePosition_, mouseDown_, mouseUp_, mouseHeld_});
  for (const Finger& f : fingers_) out.push_back({f.id, f.position, f.began, f.ended, !f.ended});
  return out;
}

bool Input::Quiet() const {
  // Events held back for the next frame sit in queue_, and a finger that just ended is still in
  // fingers_, so either one keeps the frames coming.
  return queue_.empty() && fingers_.empty() && !mouseDown_ && !mouseHeld_ && !mouseUp_ && !middleDown_ &&
         !middleHeld_ && !middleUp_ && !spaceHeld_ && !backDown_ && scrollDelta_ == Vector2{} &&
         droppedQueue_.empty() && dropped_.empty();
}

}  // namespace engine
