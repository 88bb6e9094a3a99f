#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

// Fuzz targets fail loudly: libFuzzer records the input that broke an invariant.
#define FUZZ_CHECK(condition)                                                        \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

// Log lines of refused input would flood the fuzzer's output.
inline void SilenceLog() {
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}
