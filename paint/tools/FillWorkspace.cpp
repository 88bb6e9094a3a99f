#include "paint/tools/FillWorkspace.h"

#include <algorithm>

namespace Tinctor::Tools {

void FillWorkspace::Prepare(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  stride_ = (static_cast<std::size_t>(width) + 63) / 64;
  const std::size_t words = stride_ * static_cast<std::size_t>(height);
  fillable_.assign(words, 0);
  claimed_.assign(words, 0);
  rowReady_.assign(static_cast<std::size_t>(height), 0);
  wordReady_.assign(static_cast<std::size_t>(height), 0);
  readyRows_.clear();
}

void FillWorkspace::Clean() {
  for (const std::int32_t y : readyRows_) {
    const std::size_t row = static_cast<std::size_t>(y) * stride_;
    std::fill_n(claimed_.begin() + static_cast<std::ptrdiff_t>(row), stride_, 0);
    rowReady_[static_cast<std::size_t>(y)] = 0;
    wordReady_[static_cast<std::size_t>(y)] = 0;
  }
  readyRows_.clear();
}

}  // namespace Tinctor::Tools
