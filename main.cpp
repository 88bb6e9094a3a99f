#include <cstdio>
#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/core/Log.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n\n%s", error.c_str(), engine::CommandLineUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(engine::CommandLineUsage().c_str(), stdout);
    return 0;
  }
  return scenes::RunApp(*options);
}
