#include "engine/platform/Host.h"

#include "engine/platform/SystemOpen.h"
#include "engine/platform/native/RunProgram.h"

namespace engine {

int RunFrameLoop(std::function<bool()> step, std::function<int()> finish) {
  while (step()) {
  }
  return finish();
}

bool HostPacesFrames() { return false; }

void PersistDataDirectory() {}

bool OpenUrlOutside(const std::string& url) {
  // xdg-open, started without a shell, with the URL as its only argument.
  const std::filesystem::path open = FindOnPath("xdg-open");
  return !open.empty() && RunProgram(open, {url}).started;
}

void ConnectHost(Engine*) {}

}  // namespace engine
