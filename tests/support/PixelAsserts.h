#pragma once

// GoogleTest assertions over RGBA buffers (header only, so the library itself needs no GoogleTest).

#include <gtest/gtest.h>

#include "support/PixelGrid.h"

namespace testing_support {

// Succeeds when the canvases are equal; the failure names the first differing pixel and both values.
inline ::testing::AssertionResult SameCanvas(const Bytes& actual, const Bytes& expected, int width) {
  const std::string diff = FirstDifference(actual, expected, width);
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff;
}

}  // namespace testing_support
