/*
 * Steps frames back to back until step returns false, then returns finish's exit code; nothing
 * outside paces the loop.
 */
#include "engine/platform/Host.h"

#include "engine/platform/native/RunProgram.h"

namespace engine {

int RunFrameLoop(std::function<bool()> step, std::function<int()> finish) {
  while (step()) {
  }
  return finish();
}

bool HostPacesFrames() { return false; }

void PersistDataDirectory() {}

bool OpenUrlOutside(const std::string& url) { return StartDesktopOpener(url); }

void ConnectHost(Engine*) {}

}  // namespace engine
