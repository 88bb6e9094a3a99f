/*
 * Sizes the fills' bitmaps and row flags when the canvas size changes, and between fills zeroes
 * only the rows reached.
 */
#include "paint/tools/FillWorkspace.h"

#include <algorithm>

namespace Tinctor::Tools {

void FillWorkspace::Prepare(std::int32_t width, std::int32_t height) {
  // A new workspace is already 0 x 0, so the size alone cannot tell that its guard rows are still
  // missing.
  if (width == width_ && height == height_ && !rowReady_.empty()) return;
  width_ = width;
  height_ = height;
  // Rounds up to whole words: width 64 gives 1, width 65 gives 2.
  stride_ = (static_cast<std::size_t>(width) + 63) / 64;
  const std::size_t rows = static_cast<std::size_t>(height) + 2;
  fillable_.assign(stride_ * rows, 0);
  passed_.assign(stride_ * rows, 0);
  rowReady_.assign(rows, 0);
  sidesReady_.assign(rows, 0);
  wordReady_.assign(rows, 0);
  // The guard rows: reached, every word computed (and all zero).
  rowReady_.front() = rowReady_.back() = 1;
  wordReady_.front() = wordReady_.back() = ~std::uint64_t{0};
  readyRows_.clear();
}

void FillWorkspace::Clean() {
  for (const std::int32_t y : readyRows_) {
    std::fill_n(passed() + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(stride_), stride_, 0);
    rowReady()[y] = 0;
    sidesReady()[y] = 0;
    wordReady()[y] = 0;
  }
  readyRows_.clear();
}

}  // namespace Tinctor::Tools
