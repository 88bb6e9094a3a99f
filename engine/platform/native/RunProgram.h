#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// How RunProgram treats the program it starts.
struct ProgramRun {
  // Waits for the program's end and keeps what it writes to its standard output. Otherwise the program is
  // left running on its own (a viewer, a browser) and reaped in the background.
  bool captureOutput = false;
  // A captured program that writes more than this is stopped and its output refused.
  std::size_t maxOutputBytes = 64 * 1024;
  // A captured program still running after this long is killed.
  std::chrono::milliseconds timeout{2000};
};

struct ProgramResult {
  bool started = false;
  // Captured runs: the program's exit status, or -1 when it was killed or ended by a signal.
  int exitCode = -1;
  bool timedOut = false;
  bool outputTooLong = false;
  std::string output;

  // True when a captured program ran to its end within its limits and reported success.
  bool Succeeded() const { return started && exitCode == 0 && !timedOut && !outputTooLong; }
};

// Starts the program at that path with exactly these arguments: no shell, so no argument is ever read as
// anything but itself. Its standard input is /dev/null; a captured program's standard error too.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProgramRun& how = {});

// Starts the desktop's opener (xdg-open from the PATH) on target, its only argument, left to run on its own.
// False when it is not there or could not be started.
bool StartDesktopOpener(const std::string& target);

}  // namespace engine
