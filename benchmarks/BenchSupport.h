#pragma once

#include <filesystem>
#include <limits>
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

}  // namespace bench
