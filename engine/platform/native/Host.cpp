#include "engine/platform/Host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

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
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) return false;
  // Reap the child in the background so that it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

void ConnectHost(Engine*) {}

}  // namespace engine
