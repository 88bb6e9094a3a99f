#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tinctor::Tools {

// Working memory that the fills of one engine reuse from fill to fill, so that a fill costs what its region
// costs and not what the canvas costs. Holds no part of the picture.
class FillWorkspace {
public:
  // The walk's bitmaps (one bit a pixel, rows of `stride` 64-bit words), all zero between fills; sized for
  // width x height, reallocated when the canvas size changes.
  void Prepare(std::int32_t width, std::int32_t height);
  std::size_t stride() const { return stride_; }
  std::uint64_t* fillable() { return fillable_.data(); }
  std::uint64_t* claimed() { return claimed_.data(); }
  // Rows whose fillable bits were computed in this fill; rowReady is 1 exactly for them.
  std::vector<std::uint8_t>& rowReady() { return rowReady_; }
  std::vector<std::int32_t>& readyRows() { return readyRows_; }
  // Per row, the words of the fillable bits already computed in this fill (bit k: word k).
  std::vector<std::uint64_t>& wordReady() { return wordReady_; }
  // Puts the bitmaps back to zero after a fill: only the rows that fill reached.
  void Clean();

  // Where the latest marking fill marked the lock mask it made: byte 0 of the pixels in columns
  // [left, right] of rows [bottom, top], everything else 0. Valid only while the engine holds that very mask.
  struct Marks {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::int32_t left = 0, right = -1, bottom = 0, top = -1;
  };
  const Marks& lockMarks() const { return marks_; }
  void RememberLockMarks(const Marks& marks) { marks_ = marks; }
  // The engine's lock mask was replaced or written by something other than a marking fill.
  void ForgetLockMarks() { marks_ = Marks{}; }

private:
  std::int32_t width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> fillable_, claimed_;
  std::vector<std::uint8_t> rowReady_;
  std::vector<std::uint64_t> wordReady_;
  std::vector<std::int32_t> readyRows_;
  Marks marks_;
};

}  // namespace Tinctor::Tools
