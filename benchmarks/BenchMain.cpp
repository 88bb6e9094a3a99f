#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchSupport.h"

int main(int argc, char** argv) {
  // Benchmarks never open a window or an audio device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (auto code = bench::RunFreshProcessMeasure(argc, argv)) return *code;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
