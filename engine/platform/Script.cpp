#include "engine/platform/Script.h"

#include <cmath>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

namespace {

struct CommandShape {
  const char* word;
  ScriptCommand::Kind kind;
  int numbers;       // required numbers
  bool optionalFinger;
  bool takesText;
};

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
    {"quit", ScriptCommand::Kind::Quit, 0, false, false},
};

bool ParseNumber(const std::string& word, float& out) {
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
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
    if (args != want && !(shape->optionalFinger && args == want + 1)) return fail("wrong number of arguments");
    for (size_t i = 0; i < want; ++i)
      if (!ParseNumber(w[i + 1], c.values[i])) return fail("not a number '" + w[i + 1] + "'");
    if (args == want + 1) {
      float f;
      if (!ParseNumber(w[want + 1], f) || f < 0 || f != std::floor(f) || f > 1000)
        return fail("bad finger id '" + w[want + 1] + "'");
      c.finger = static_cast<int>(f);
    }
    if ((c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Drag) &&
        c.values[c.kind == ScriptCommand::Kind::Wait ? 0 : 4] < 0)
      return fail("negative duration");
    if (c.kind == ScriptCommand::Kind::Frames && (c.values[0] < 0 || c.values[0] != std::floor(c.values[0])))
      return fail("frames takes a whole number");
    out.push_back(c);
  }
  return out;
}

ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& c, const std::string& what) {
  error_ = "script: line " + std::to_string(c.line) + ": " + what;
  return Status::Failed;
}

ScriptPlayer::Status ScriptPlayer::Step(Input& input, ScriptHost& host, float dt) {
  // Finish what an earlier command started.
  if (busy_) {
    const ScriptCommand& c = commands_[next_ - 1];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        waitLeft_ -= dt;
        if (waitLeft_ > 1e-6f) return Status::Running;
        break;
      case ScriptCommand::Kind::Frames:
        if (--framesLeft_ > 0) return Status::Running;
        break;
      case ScriptCommand::Kind::Tap:
      case ScriptCommand::Kind::TapObject:
        input.QueuePointerUp(tapAt_);
        busy_ = false;
        return Status::Running;
      case ScriptCommand::Kind::Drag:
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
        tapAt_ = *at;
        input.QueuePointerMove(tapAt_);
        input.QueuePointerDown(tapAt_);
        busy_ = true;
        return Status::Running;
      }
      case ScriptCommand::Kind::Drag: {
        dragFrom_ = {c.values[0], c.values[1]};
        dragTo_ = {c.values[2], c.values[3]};
        float frameTime = dt > 0 ? dt : 1.0f / 60.0f;
        dragFrames_ = std::max(1, static_cast<int>(std::lround(c.values[4] / frameTime)));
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
      case ScriptCommand::Kind::Screenshot:
        if (!host.Screenshot(c.text)) return Fail(c, "cannot write screenshot '" + c.text + "'");
        break;
      case ScriptCommand::Kind::Dump:
        if (!host.Dump(c.text)) return Fail(c, "cannot write the scene dump '" + c.text + "'");
        break;
      case ScriptCommand::Kind::Quit: return Status::Quit;
    }
  }
  return Status::Finished;
}

}  // namespace engine
