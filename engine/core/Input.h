#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back };

// Pointer, touch and key state of the current frame. Raw events (from SDL or a script) are queued
// and become this frame's state in BeginFrame. The held left mouse button also counts as touch 0.
class Input {
public:
  // Returns true in the frame the button went down / is held / went up. Only button 0 exists.
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  // With multi-touch off only the first touch is reported.
  bool multiTouchEnabled = true;

  bool GetKeyDown(Key key) const { return key == Key::Back && backDown_; }

  // Raw events; finger -1 is the mouse.
  void QueuePointerDown(Vector2 position, int finger = -1);
  void QueuePointerMove(Vector2 position, int finger = -1);
  void QueuePointerUp(Vector2 position, int finger = -1);
  void QueueBack();
  // Makes the queued events this frame's state. An up that follows a down in the same frame waits a frame.
  void BeginFrame();

  // The pointers currently held, for the event system: the mouse as -1, fingers by id.
  struct Pointer {
    int id;
    Vector2 position;
    bool down;  // went down this frame
    bool up;    // went up this frame
    bool held;
  };
  std::vector<Pointer> Pointers() const;

private:
  enum class EventKind { Down, Move, Up, Back };
  struct Event {
    EventKind kind;
    Vector2 position;
    int finger;
  };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 previous;
    bool began = false;
    bool ended = false;
  };

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;  // held fingers, and those that ended this frame
  std::vector<Touch> touches_;
  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  bool mousePressedThisFrame_ = false;
  Vector2 mousePosition_;
  Vector2 mouseTouchPrevious_;
  bool backDown_ = false;
};

}  // namespace engine
