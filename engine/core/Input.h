#pragma once

#include <optional>
#include <string>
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

enum class Key { Back, Space };

// Pointer, touch and key state of the current frame. Raw events (from SDL or a script) are queued
// and become this frame's state in BeginFrame. The held left mouse button also counts as touch 0, and while
// the mouse is idle the first finger (the one that went down while no other was held) counts as mouse
// button 0, as on the phones we target, so single-pointer code works unchanged on a touch screen.
class Input {
public:
  // Buttons: 0 left (or the first finger), 2 middle.
  // Returns true in the frame the button went down / is held / went up.
  bool GetMouseButtonDown(int button) const { return button == 0 ? buttonDown_ : button == 2 && middleDown_; }
  bool GetMouseButton(int button) const { return button == 0 ? buttonHeld_ : button == 2 && middleHeld_; }
  bool GetMouseButtonUp(int button) const { return button == 0 ? buttonUp_ : button == 2 && middleUp_; }
  // The mouse, or the first finger while it stands in for button 0.
  Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }
  // Wheel movement of this frame: y > 0 away from the user.
  Vector2 mouseScrollDelta() const { return scrollDelta_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  // With multi-touch off only the first touch is reported.
  bool multiTouchEnabled = true;

  bool GetKeyDown(Key key) const { return key == Key::Back && backDown_; }
  // Returns true while the key is held (the space bar; the back key is never held).
  bool GetKey(Key key) const { return key == Key::Space && spaceHeld_; }

  // The files dropped on the window in this frame, as the desktop named them, in the order they came.
  const std::vector<std::string>& droppedFiles() const { return dropped_; }

  // Raw events; finger -1 is the mouse.
  void QueuePointerDown(Vector2 position, int finger = -1);
  void QueuePointerMove(Vector2 position, int finger = -1);
  void QueuePointerUp(Vector2 position, int finger = -1);
  void QueueBack();
  void QueueScroll(Vector2 delta);
  void QueueMiddleButton(bool down);
  void QueueSpace(bool down);
  void QueueDrop(std::string path);
  // Makes the queued events this frame's state. An up that follows a down in the same frame waits a frame.
  void BeginFrame();

  // True when no event waits, nothing is held and nothing happened in this frame: the next frame can wait for
  // input.
  bool Quiet() const;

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
  enum class EventKind { Down, Move, Up, Back, Scroll, Middle, Space };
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

  // Sets the reported button 0 and, while a finger stands in for it, the mouse position.
  void ReportButtonZero();

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;  // held fingers, and those that ended this frame
  std::vector<Touch> touches_;
  // The real mouse's left button; the event system and touch 0 follow it alone.
  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  // Button 0 as reported: the real mouse, or the first finger while the mouse is idle.
  bool buttonDown_ = false, buttonHeld_ = false, buttonUp_ = false;
  int primaryFinger_ = -1;
  bool middleDown_ = false, middleHeld_ = false, middleUp_ = false;
  bool spaceHeld_ = false;
  Vector2 scrollDelta_;
  Vector2 mousePosition_;
  Vector2 mouseTouchPrevious_;
  bool backDown_ = false;
  std::vector<std::string> droppedQueue_;
  std::vector<std::string> dropped_;
};

}  // namespace engine
