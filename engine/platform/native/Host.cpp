#include "engine/platform/Host.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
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

void TuneAllocator() {
#if defined(__GLIBC__)
  static const bool once = [] {
    // A fixed threshold: glibc's moving one rises to the largest block freed so far, after which every canvas
    // copy comes from the heap and its pages stay resident when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace engine
