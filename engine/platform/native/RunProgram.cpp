/*
 * Starts another program with posix_spawn, then either collects its standard output within a size
 * and time limit or leaves it running and reaps it from a detached thread. A captured run has one
 * deadline for two phases: ReadOutput drains the pipe, then WaitUntil waits for the exit in the
 * time that remains. The pipe must be drained first, because a program facing a full pipe blocks
 * and would not exit. Both phases note a broken limit in the shared ProgramResult.
 */
#include "engine/platform/native/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>

#include "engine/platform/SystemOpen.h"

extern char** environ;

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A program that calls exit(3) gives 3; one ended by a signal has no exit status and gives -1.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Reads the pipe until the program closes it, writes too much, or the deadline passes.
void ReadOutput(int fd, const ProgramRun& how, Clock::time_point deadline, ProgramResult& result) {
  char buffer[4096];
  for (;;) {
    // Worked out again on each pass, so neither a signal nor a slow trickle of output can stretch
    // the deadline. Less than a whole millisecond rounds down to 0 and counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      result.timedOut = true;
      return;
    }
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      result.timedOut = true;
      return;
    }
    if (polled < 0) return;
    // poll also wakes for a hang-up, which needs no asking for, so a closed pipe reaches this read
    // and gives 0.
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // the end of its output, or a broken pipe
    // Checked before appending, so output never grows past the limit. With a limit of 4096 and
    // 4000 bytes held, 96 more fit, while a chunk of 97 is dropped whole.
    if (result.output.size() + static_cast<std::size_t>(got) > how.maxOutputBytes) {
      result.outputTooLong = true;
      return;
    }
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
}

// Waits for the program until the deadline; one that has not ended by then is killed.
int WaitUntil(pid_t pid, Clock::time_point deadline, ProgramResult& result) {
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL does not reap the child; this blocking wait collects it so that no zombie stays
      // behind.
      waitpid(pid, &status, 0);
      result.timedOut = true;
      return -1;
    }
    // waitpid has no timeout of its own, so the exit is polled for in short sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ExitCodeOf(status);
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProgramRun& how) {
  ProgramResult result;
  std::vector<std::string> owned{program.string()};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken only once owned is complete; a later insert could move the strings and
  // leave argv dangling.
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2] = {-1, -1};
  // Close-on-exec, so no other program the app starts inherits the pipe and keeps it open.
  if (how.captureOutput && pipe2(out, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (how.captureOutput) {
    // The copy made by dup2 is not close-on-exec, so descriptor 1 survives into the program while
    // both original pipe ends close there.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, owned[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the app held this write end, the pipe would never report its end and ReadOutput would
  // run until the deadline.
  if (how.captureOutput) close(out[1]);
  if (spawned != 0) {
    if (how.captureOutput) close(out[0]);
    return result;
  }
  result.started = true;
  if (!how.captureOutput) {
    // Reaped in the background, so it never lingers as a zombie.
    std::thread([pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
    return result;
  }
  const Clock::time_point deadline = Clock::now() + how.timeout;
  ReadOutput(out[0], how, deadline, result);
  close(out[0]);
  if (result.timedOut || result.outputTooLong) {
    // The program may still be running and writing here, so it is stopped and reaped; exitCode
    // keeps its default of -1.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
  }
  // A program can close its output and still run on, so its exit is awaited separately under the
  // same deadline.
  result.exitCode = WaitUntil(pid, deadline, result);
  return result;
}

// True means only that the opener started; the run is not captured, so its exit status is not
// seen.
bool StartDesktopOpener(const std::string& target) {
  const std::filesystem::path open = FindOnPath("xdg-open");
  return !open.empty() && RunProgram(open, {target}).started;
}

}  // namespace engine
