/*
 * Reads the monotonic clock, so system clock adjustments cannot disturb frame times.
 */
#include "engine/Platform.h"

#include <chrono>

namespace engine {

double Platform::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
