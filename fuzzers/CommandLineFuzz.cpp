// Splits arbitrary bytes at NUL into arguments and parses them as the app's command line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "fuzzers/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"colour-meadow"};
  std::string current;
  // The limit of 64 includes the program name; bytes after it are ignored. Two NULs in a row give
  // an empty argument.
  for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  // These pointers reach into the strings of args, so args must not change until parsing is done.
  // The closing null, as in main's argv, is not counted.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string error;
  auto options = engine::ParseCommandLine(static_cast<int>(args.size()), argv.data(), error);
  if (!options) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(options->width >= 16 && options->width <= 8192 && options->height >= 16 && options->height <= 8192);
  // Zero is accepted as a case of its own, beside the range above 0 up to 1.
  FUZZ_CHECK(options->fixedDeltaTime == 0 ||
             (std::isfinite(options->fixedDeltaTime) && options->fixedDeltaTime > 0 && options->fixedDeltaTime <= 1));
  FUZZ_CHECK(options->frames >= -1);
  return 0;
}
