#pragma once

#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// Parses the app's command line; on an unknown flag or a malformed value returns nothing and sets error.
// --help or -h sets help: the caller prints the usage and exits 0.
std::optional<EngineOptions> ParseCommandLine(int argc, char** argv, std::string& error);
std::string CommandLineUsage();

}  // namespace engine
