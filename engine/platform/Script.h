#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;

// One line of an input script.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    TapObject,
    Press,
    KeyBack,
    Screenshot,
    Dump,
    Drop,
    WaitFor,
    Quit
  };
  Kind kind = Kind::Wait;
  float values[5] = {0, 0, 0, 0, 0};
  int finger = -1;  // -1: the mouse
  std::string text; // object path or file name
  int line = 0;
};

// Parses a script: one command a line, '#' starts a comment. On a malformed line returns nothing and sets error.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

// What a script needs from the running app besides input.
class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  // Screen position of the centre of the object at path, or nothing when there is no such object.
  virtual std::optional<Vector2> ScreenCentreOf(const std::string& path) = 0;
  // Runs the click handlers of the button at path; false when there is no such button.
  virtual bool PressButton(const std::string& path) = 0;
  // True when the object at path is there and active in the hierarchy.
  virtual bool IsActive(const std::string& path) = 0;
  // Saves the latest rendered frame; false on failure.
  virtual bool Screenshot(const std::string& file) = 0;
  // Writes every object of the loaded scenes as JSON; false on failure.
  virtual bool Dump(const std::string& file) = 0;
};

// Plays a parsed script one frame at a time, feeding the input queue before the frame's input phase.
class ScriptPlayer {
public:
  enum class Status { Running, Finished, Quit, Failed };

  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Runs the commands due in this frame; dt is the length of the previous frame.
  Status Step(Input& input, ScriptHost& host, float dt);
  const std::string& error() const { return error_; }

private:
  Status Fail(const ScriptCommand& c, const std::string& what);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  // The command in progress over several frames.
  bool busy_ = false;
  // Double precision: a long wait in float stops shrinking by one frame's time.
  double waitLeft_ = 0;
  int framesLeft_ = 0;
  int dragFrame_ = 0, dragFrames_ = 0;
  Vector2 dragFrom_, dragTo_;
  Vector2 tapAt_;
  // Real time, not frame time: what waitfor waits for comes from a worker thread.
  std::chrono::steady_clock::time_point waitForUntil_;
  std::string error_;
};

}  // namespace engine
