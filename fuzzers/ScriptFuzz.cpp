// Parses arbitrary text as an input script and plays what parses for a bounded number of frames against
// a host with one known object, as a headless run would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/platform/Script.h"
#include "fuzzers/FuzzSupport.h"

namespace {

class FakeHost : public engine::ScriptHost {
public:
  std::optional<engine::Vector2> ScreenCentreOf(const std::string& path) override {
    if (path == "Canvas/Button") return engine::Vector2{640, 360};
    return std::nullopt;
  }
  bool PressButton(const std::string& path) override { return path == "Canvas/Button"; }
  bool IsActive(const std::string& path) override { return path == "Canvas/Button"; }
  bool Screenshot(const std::string&) override { return true; }
  bool Dump(const std::string&) override { return true; }
};

constexpr int kMaxFrames = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto commands = engine::ParseScript(text, error);
  if (!commands) {
    FUZZ_CHECK(error.rfind("script: line ", 0) == 0);
    return 0;
  }
  FakeHost host;
  engine::Input input;
  engine::ScriptPlayer player(std::move(*commands));
  // Frame times from 1 ms to 1/10 s, as --fixed-dt allows; the first input byte picks one.
  float dt = size > 0 ? 0.001f + static_cast<float>(data[0]) / 255.0f * 0.099f : 1.0f / 60.0f;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    input.BeginFrame();
    auto status = player.Step(input, host, dt);
    if (status != engine::ScriptPlayer::Status::Running) break;
  }
  return 0;
}
