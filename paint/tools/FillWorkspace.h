#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tinctor::Tools {

// Working memory that the fills of one engine reuse from fill to fill, so that a fill costs what its region
// costs and not what the canvas costs. Holds no part of the picture.
class FillWorkspace {
public:
  // The walk's bitmaps (one bit a pixel, rows of `stride` 64-bit words), sized for width x height and
  // reallocated when the canvas size changes. Besides rows 0 to height - 1 they hold a guard row on either
  // side, rows -1 and height, which is ready and stays all zero: a walk reads the rows next to any row
  // without looking for the canvas's edge. The per-row arrays below are indexed from -1 too.
  void Prepare(std::int32_t width, std::int32_t height);
  std::size_t stride() const { return stride_; }
  // Row 0 of the bitmaps: the pixels still fillable, and those that passed the test (all zero between fills).
  std::uint64_t* fillable() { return fillable_.data() + stride_; }
  std::uint64_t* passed() { return passed_.data() + stride_; }
  // Per row: 1 once the fill reached the row; 0 for every canvas row between fills.
  std::uint8_t* rowReady() { return rowReady_.data() + 1; }
  // Per row: 1 once the fill reached the rows on either side of it; 0 between fills.
  std::uint8_t* sidesReady() { return sidesReady_.data() + 1; }
  // Per row: the words of the fillable bits already computed in this fill (bit k: word k).
  std::uint64_t* wordReady() { return wordReady_.data() + 1; }
  // The canvas rows the fill reached, in the order it reached them.
  std::vector<std::int32_t>& readyRows() { return readyRows_; }

  // The walk's lists of claimed pixels still to spread from.
  // Pixels of one word of a row (maybe several runs). `place` holds the row in its upper half and the word's
  // index in the bitmap (row * stride + word) in its lower half, so that the entries of the rows next to it are
  // one addition away.
  struct Bits {
    std::uint64_t place;
    std::uint64_t bits;
  };
  // A run [xl, xr] on row y that goes over more than one word; found from row y - dy, where the run [pl, pr]
  // lay, or with dy 0 when both rows next to it are to be searched whole.
  struct Span {
    std::int32_t y, xl, xr, dy, pl, pr;
  };
  // A queue kept as a ring whose size is a power of two (the walk keeps count of the entries in use), and a
  // stack.
  std::vector<Bits>& bitsQueue() { return bitsQueue_; }
  std::vector<Span>& spanStack() { return spanStack_; }

  // Puts the passed bits and the ready flags back to zero after a fill: only the rows that fill reached.
  // The fillable bits are computed afresh when a later fill reaches their row.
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

  // A lock mask that its owner set aside from the engine for one call and would otherwise drop: a marking fill
  // of that call takes it to make its fresh mask of, as if the engine still held it. The owner takes back what
  // the call did not take (empty when it was taken).
  void OfferLockMask(std::vector<std::uint8_t>&& mask) { offeredMask_ = std::move(mask); }
  std::vector<std::uint8_t> TakeOfferedLockMask() { return std::exchange(offeredMask_, {}); }

private:
  std::int32_t width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> fillable_, passed_;
  std::vector<std::uint8_t> rowReady_, sidesReady_;
  std::vector<std::uint64_t> wordReady_;
  std::vector<std::int32_t> readyRows_;
  std::vector<Bits> bitsQueue_;
  std::vector<Span> spanStack_;
  Marks marks_;
  std::vector<std::uint8_t> offeredMask_;
};

}  // namespace Tinctor::Tools
