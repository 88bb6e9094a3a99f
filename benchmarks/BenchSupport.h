#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The data directory every benchmark engine uses: a fixed folder under the system's temporary directory.
inline std::string BenchDataDir() {
  auto dir = std::filesystem::temp_directory_path() / "colour-meadow-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace bench
