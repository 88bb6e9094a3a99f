#include <csignal>
#include <cstdio>
#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/core/Log.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  // Over a file-size limit a write then fails with EFBIG, which the writers report like a full disk, instead of
  // the kernel killing the app half-way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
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
