/*
 * Turns a text script into a list of commands and plays it back as input, one Step per frame.
 * ParseScript checks every line up front and rejects the whole script at the first bad one, so the
 * player can rely on the number ranges. Step first finishes the command that busy_ marks as under
 * way, then starts further ones until one needs a frame to pass. Pointer, back and drop events go
 * into the Input queue, while object lookups, presses, screenshots and dumps go through the host.
 */
#include "engine/platform/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

namespace {

// The argument rule for one command word. With takesText the line must hold exactly one more word
// and the numbers are not looked at.
struct CommandShape {
  const char* word;
  ScriptCommand::Kind kind;
  int numbers;       // required numbers
  bool optionalFinger;
  bool takesText;
};

// "drop" and "key" are not in this table because ParseScript handles them before the lookup.
constexpr CommandShape kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false, false},
    {"frames", ScriptCommand::Kind::Frames, 1, false, false},
    {"down", ScriptCommand::Kind::Down, 2, true, false},
    {"move", ScriptCommand::Kind::Move, 2, true, false},
    {"up", ScriptCommand::Kind::Up, 2, true, false},
    {"tap", ScriptCommand::Kind::Tap, 2, false, false},
    {"drag", ScriptCommand::Kind::Drag, 5, false, false},
    {"tapobj", ScriptCommand::Kind::TapObject, 0, false, true},
    {"press", ScriptCommand::Kind::Press, 0, false, true},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, false, true},
    {"dump", ScriptCommand::Kind::Dump, 0, false, true},
    {"waitfor", ScriptCommand::Kind::WaitFor, 0, false, true},
    {"quit", ScriptCommand::Kind::Quit, 0, false, false},
};

// Bounds of every number a line may hold, so nothing later overflows a cast or outlasts a run.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxSeconds = 3600;
constexpr double kMaxFrames = 1000000;
constexpr double kMaxFinger = 1000;
// The real time that waitfor gives its object to show.
constexpr auto kLongestWaitFor = std::chrono::seconds(60);
// A drag moves once a frame; this many moves at most, however short the frames are.
constexpr double kMaxDragFrames = kMaxSeconds * 1000;

// Accepts a word only when it is a number to its last character: "12px" fails because stod stops
// after "12", and "inf" and "nan" fail the finite check. stod throws on text without a number or
// out of range.
bool ParseNumber(const std::string& word, double& out) {
  try {
    size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Prints a limit without decimals, "3600" rather than "3600.000000".
std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Cuts comments before anything else, so a '#' also ends the path of a drop line.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "script: line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = lineNo;
    // Only blanks can stand before the first word, so the first "drop" found in raw is the command
    // itself, even when the path contains that word too.
    if (w[0] == "drop") {
      // The file's path is the rest of the line, so a name with spaces needs no quoting.
      std::string path = raw.substr(raw.find("drop") + 4);
      // For a path of blanks only, find_first_not_of gives npos and everything is erased, which
      // the empty check then catches.
      path.erase(0, path.find_first_not_of(" \t"));
      path.erase(path.find_last_not_of(" \t\r") + 1);
      if (path.empty()) return fail("expected the path of the file to drop");
      c.kind = ScriptCommand::Kind::Drop;
      c.text = path;
      out.push_back(c);
      continue;
    }
    if (w[0] == "key") {
      if (w.size() != 2 || w[1] != "back") return fail("expected 'key back'");
      c.kind = ScriptCommand::Kind::KeyBack;
      out.push_back(c);
      continue;
    }
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kCommands)
      if (w[0] == s.word) shape = &s;
    if (!shape) return fail("unknown command '" + w[0] + "'");
    c.kind = shape->kind;
    size_t args = w.size() - 1;
    if (shape->takesText) {
      if (args != 1) return fail("expected one argument");
      c.text = w[1];
      out.push_back(c);
      continue;
    }
    size_t want = static_cast<size_t>(shape->numbers);
    // "down 10 20" and "down 10 20 1" both pass, the last 1 being the finger; "tap 10 20 1" fails
    // because tap takes no finger.
    if (args != want && !(shape->optionalFinger && args == want + 1)) return fail("wrong number of arguments");
    double numbers[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < want; ++i)
      if (!ParseNumber(w[i + 1], numbers[i])) return fail("not a number '" + w[i + 1] + "'");
    if (args == want + 1) {
      double f;
      if (!ParseNumber(w[want + 1], f) || f < 0 || f != std::floor(f) || f > kMaxFinger)
        return fail("bad finger id '" + w[want + 1] + "' (a whole number from 0 to " + Whole(kMaxFinger) + ")");
      // The cast is well defined only because the range was checked above.
      c.finger = static_cast<int>(f);
    }
    bool timed = c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Drag;
    // The duration is the last number, so drag has 4 coordinates out of its 5 numbers and wait has
    // none.
    size_t coordinates = timed ? want - 1 : want;
    if (c.kind == ScriptCommand::Kind::Frames) {
      if (numbers[0] < 0 || numbers[0] != std::floor(numbers[0]) || numbers[0] > kMaxFrames)
        return fail("frames takes a whole number from 0 to " + Whole(kMaxFrames));
      // A frame count may exceed kMaxCoordinate, so it must skip the coordinate check.
      coordinates = 0;
    }
    if (timed) {
      double seconds = numbers[want - 1];
      if (seconds < 0) return fail("negative duration");
      if (seconds > kMaxSeconds) return fail("duration over " + Whole(kMaxSeconds) + " seconds");
    }
    for (size_t i = 0; i < coordinates; ++i)
      if (std::fabs(numbers[i]) > kMaxCoordinate)
        return fail("coordinate '" + w[i + 1] + "' is out of range (at most " + Whole(kMaxCoordinate) + " either way)");
    // Narrowing to float keeps every permitted frame count exact, since whole numbers up to
    // 16777216 fit.
    for (size_t i = 0; i < want; ++i) c.values[i] = static_cast<float>(numbers[i]);
    out.push_back(c);
  }
  return out;
}

// Records the message and gives back the status to return. The player does not latch the failure,
// so it is up to the caller to stop stepping.
ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& c, const std::string& what) {
  error_ = "script: line " + std::to_string(c.line) + ": " + what;
  return Status::Failed;
}

ScriptPlayer::Status ScriptPlayer::Step(Input& input, ScriptHost& host, float dt) {
  // Finish what an earlier command started.
  if (busy_) {
    // next_ was already advanced when the command started, so the one under way is just before it.
    const ScriptCommand& c = commands_[next_ - 1];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        waitLeft_ -= dt;
        // Repeated subtraction can leave a tiny remainder instead of zero; without the tolerance
        // that would cost an extra frame.
        if (waitLeft_ > 1e-6) return Status::Running;
        break;
      case ScriptCommand::Kind::Frames:
        // With "frames 3" the next two steps leave 2 and 1 and keep running; the third reaches 0
        // and goes on to the next command in the same step.
        if (--framesLeft_ > 0) return Status::Running;
        break;
      case ScriptCommand::Kind::WaitFor:
        // Looked up before the deadline, so an object that shows at the last moment still counts.
        // The deadline runs on real time, not on dt.
        if (host.IsActive(c.text)) break;
        if (std::chrono::steady_clock::now() > waitForUntil_) {
          busy_ = false;
          return Fail(c,
                      "'" + c.text + "' did not show within " + std::to_string(kLongestWaitFor.count()) + " seconds");
        }
        return Status::Running;
      case ScriptCommand::Kind::Tap:
      case ScriptCommand::Kind::TapObject:
        // The release comes one step after the press, and returning here gives it a frame of its
        // own before the next command.
        input.QueuePointerUp(tapAt_);
        busy_ = false;
        return Status::Running;
      case ScriptCommand::Kind::Drag:
        // With dragFrames_ 4 the moves land at 1/4, 2/4, 3/4 and 4/4 of the way, one per step; the
        // release follows in the step after.
        if (dragFrame_ < dragFrames_) {
          ++dragFrame_;
          input.QueuePointerMove(Vector2::Lerp(dragFrom_, dragTo_, static_cast<float>(dragFrame_) / dragFrames_));
          return Status::Running;
        }
        input.QueuePointerUp(dragTo_);
        busy_ = false;
        return Status::Running;
      default: break;
    }
    busy_ = false;
  }
  // A command that breaks out of the switch lets the next one start in the same step; one that
  // returns Running ends the step.
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        waitLeft_ = c.values[0];
        if (waitLeft_ <= 0) break;
        busy_ = true;
        return Status::Running;
      case ScriptCommand::Kind::Frames:
        framesLeft_ = static_cast<int>(c.values[0]);
        if (framesLeft_ <= 0) break;
        busy_ = true;
        return Status::Running;
      case ScriptCommand::Kind::Down:
        input.QueuePointerDown({c.values[0], c.values[1]}, c.finger);
        return Status::Running;
      case ScriptCommand::Kind::Move:
        input.QueuePointerMove({c.values[0], c.values[1]}, c.finger);
        return Status::Running;
      case ScriptCommand::Kind::Up:
        input.QueuePointerUp({c.values[0], c.values[1]}, c.finger);
        return Status::Running;
      case ScriptCommand::Kind::Tap:
        tapAt_ = {c.values[0], c.values[1]};
        input.QueuePointerMove(tapAt_);
        input.QueuePointerDown(tapAt_);
        busy_ = true;
        return Status::Running;
      case ScriptCommand::Kind::TapObject: {
        auto at = host.ScreenCentreOf(c.text);
        if (!at) return Fail(c, "no object at '" + c.text + "'");
        // The position is fixed at the press, so the release lands on the same point even if the
        // object moves in between.
        tapAt_ = *at;
        input.QueuePointerMove(tapAt_);
        input.QueuePointerDown(tapAt_);
        busy_ = true;
        return Status::Running;
      }
      case ScriptCommand::Kind::Drag: {
        dragFrom_ = {c.values[0], c.values[1]};
        dragTo_ = {c.values[2], c.values[3]};
        // A dt of zero would divide by zero, so 60 frames a second is assumed; half a second then
        // makes 30 moves.
        float frameTime = dt > 0 ? dt : 1.0f / 60.0f;
        double frames = std::min(std::round(static_cast<double>(c.values[4]) / frameTime), kMaxDragFrames);
        // The cap is applied as a double before the cast, so the count fits an int. At least one
        // move keeps the division in the drag step above valid and makes even a zero-length drag
        // reach its end point.
        dragFrames_ = std::max(1, static_cast<int>(frames));
        dragFrame_ = 0;
        input.QueuePointerMove(dragFrom_);
        input.QueuePointerDown(dragFrom_);
        busy_ = true;
        return Status::Running;
      }
      case ScriptCommand::Kind::Press:
        if (!host.PressButton(c.text)) return Fail(c, "no button at '" + c.text + "'");
        return Status::Running;
      case ScriptCommand::Kind::KeyBack:
        input.QueueBack();
        return Status::Running;
      case ScriptCommand::Kind::Drop: input.QueueDrop(c.text); return Status::Running;
      case ScriptCommand::Kind::WaitFor:
        // An object that is already active costs no frame.
        if (host.IsActive(c.text)) break;
        waitForUntil_ = std::chrono::steady_clock::now() + kLongestWaitFor;
        busy_ = true;
        return Status::Running;
      case ScriptCommand::Kind::Screenshot:
        if (!host.Screenshot(c.text)) return Fail(c, "cannot write screenshot '" + c.text + "'");
        // Takes no frame, so a screenshot followed by a dump runs within one step.
        break;
      case ScriptCommand::Kind::Dump:
        if (!host.Dump(c.text)) return Fail(c, "cannot write the scene dump '" + c.text + "'");
        break;
      case ScriptCommand::Kind::Quit: return Status::Quit;
    }
  }
  // An empty script gets here in its first step, and further calls return the same.
  return Status::Finished;
}

}  // namespace engine
