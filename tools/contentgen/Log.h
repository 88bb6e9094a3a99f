#pragma once

#include <string>

namespace contentgen {

// One line on stderr with the generator's prefix; the generator runs at build time, so the
// build log is where a problem shows.
void LogError(const std::string& message);
void LogWarning(const std::string& message);
void LogInfo(const std::string& message);

}  // namespace contentgen
