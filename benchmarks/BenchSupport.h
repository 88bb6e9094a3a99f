#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"

namespace bench {

// The data directory every benchmark engine uses: a fixed folder under the system's temporary directory.
inline std::string BenchDataDir() {
  auto dir = std::filesystem::temp_directory_path() / "colour-meadow-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Options of a benchmark engine: headless, with the benchmarks' data directory, and a bound on the frames:
// a headless run without one (and without a script) holds each frame to real time, which a benchmark must not.
inline engine::EngineOptions HeadlessOptions() {
  engine::EngineOptions options;
  options.headless = true;
  options.dataDir = BenchDataDir();
  options.frames = std::numeric_limits<long>::max();
  return options;
}

// Figures a measurement in a fresh process reports, by name.
using Figures = std::map<std::string, double>;

// Measurements that need an address space of their own: memory figures in a process that has run other
// benchmarks say more about those than about the one measured.
inline std::map<std::string, std::function<Figures()>>& FreshProcessMeasures() {
  static std::map<std::string, std::function<Figures()>> measures;
  return measures;
}

struct RegisterFreshProcessMeasure {
  RegisterFreshProcessMeasure(const std::string& name, std::function<Figures()> measure) {
    FreshProcessMeasures()[name] = std::move(measure);
  }
};

inline constexpr const char* kFreshProcessFlag = "--fresh-process-measure=";

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline double StatusMB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// Runs the named measure in a new process made from this binary (fork and exec, so its memory counters start
// from nothing) and returns its figures; nothing when the process fails.
inline std::optional<Figures> MeasureInFreshProcess(const std::string& name) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const std::string flag = kFreshProcessFlag + name;
    ::execl("/proc/self/exe", "colour-meadow-bench", flag.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  Figures figures;
  std::istringstream lines(text);
  for (std::string key; lines >> key;) {
    double value = 0;
    if (lines >> value) figures[key] = value;
  }
  return figures;
}

// In the fresh process: runs the measure the flag names and prints its figures, one "name value" a line.
// Returns the exit code, or nothing when this process was not started for a measure.
inline std::optional<int> RunFreshProcessMeasure(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  const std::string arg = argv[1];
  if (arg.rfind(kFreshProcessFlag, 0) != 0) return std::nullopt;
  auto it = FreshProcessMeasures().find(arg.substr(std::string(kFreshProcessFlag).size()));
  if (it == FreshProcessMeasures().end()) return 2;
  for (const auto& [key, value] : it->second()) std::printf("%s %.6f\n", key.c_str(), value);
  std::fflush(stdout);
  return 0;
}

}  // namespace bench
