// Shapes that take the fast walk through its rarer paths, each compared byte for byte with the breadth-first
// reference for every fill: long corridors one pixel wide that cross the 64-pixel words of the bitmap, a region
// over more than 128 rows (its rows are then computed whole partway through the walk), a canvas wider than 64
// words, a wide front of corridors filled at once, and runs reached far from their left end.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "paint/FillFixture.h"
#include "support/Maze.h"

namespace {

using fillref::Bytes;
using fillref::Fill;
using fillref::Picture;

constexpr Fill kFills[] = {Fill::FloodFill,         Fill::WithThreshold,        Fill::MaskOnly,
                           Fill::MaskOnlyWithThreshold, Fill::AutoMask,         Fill::LockArea,
                           Fill::LockAreaMaskOnly,  Fill::LockAreaWithThresholdMaskOnly, Fill::LockMaskWithThreshold};

// Open pixels (white) in walls (black).
class Shape {
public:
  Shape(int width, int height) : width_(width), height_(height), open_(static_cast<std::size_t>(width) * height, 0) {}
  void Open(int x, int y) { open_[static_cast<std::size_t>(y) * width_ + x] = 1; }
  void OpenRow(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) Open(x, y);
  }
  void OpenColumn(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) Open(x, y);
  }

  // The same picture on the canvas and on the mask, so that every fill sees the shape.
  Picture ToPicture() const {
    Picture p;
    p.width = width_;
    p.height = height_;
    p.pixels.resize(4 * open_.size());
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const std::uint8_t v = open_[i] ? 255 : 0;
      p.pixels[4 * i] = p.pixels[4 * i + 1] = p.pixels[4 * i + 2] = v;
      p.pixels[4 * i + 3] = 255;
    }
    p.mask = p.pixels;
    p.lock.assign(p.pixels.size(), 0);
    for (std::size_t i = 0; i < p.lock.size(); i += 12) p.lock[i] = 1;  // an old mask the fills must replace
    p.paint = {230, 40, 40, 255};
    p.threshold = 10;
    return p;
  }

private:
  int width_, height_;
  std::vector<std::uint8_t> open_;
};

// A maze of 1-pixel corridors in 1-pixel walls.
Shape Maze(int width, int height, std::uint32_t seed) {
  Shape shape(width, height);
  const std::vector<std::uint8_t> open = testing_support::MazeCorridors(width, height, seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (open[static_cast<std::size_t>(y) * width + x]) shape.Open(x, y);
  return shape;
}

// One open row along the top and teeth one pixel wide hanging from it at every other column: the walk has a
// front of many corridors at once.
Shape Comb(int width, int height) {
  Shape shape(width, height);
  shape.OpenRow(0, 0, width - 1);
  for (int x = 0; x < width; x += 2) shape.OpenColumn(x, 1, height - 1);
  return shape;
}

// Bars reached from one pixel near their right end, within one word and across words, and a staircase whose
// steps overlap by one pixel.
Shape BarsAndSteps() {
  Shape shape(200, 40);
  shape.OpenColumn(124, 0, 4);
  shape.OpenRow(5, 66, 125);   // within word 1, reached 58 pixels from its left end
  shape.OpenColumn(70, 6, 9);
  shape.OpenRow(10, 1, 62);    // within word 0
  shape.OpenColumn(2, 11, 14);
  shape.OpenRow(15, 0, 199);   // over all four words
  for (int step = 0; step < 20; ++step) shape.OpenRow(16 + step, 100 + 3 * step, 101 + 3 * step + 1);
  shape.OpenColumn(63, 16, 39);  // a corridor down a word's last column,
  shape.OpenColumn(64, 20, 39);  // and one beside it, down the next word's first
  return shape;
}

// A corridor one pixel wide that runs into a bar [x0, x1] at a pixel whose whole word the bar covers.
Shape CorridorIntoBar(int x0, int x1) {
  Shape shape(300, 8);
  shape.OpenColumn(150, 0, 3);
  shape.OpenRow(4, x0, x1);
  return shape;
}

struct Case {
  const char* name;
  Shape shape;
  int seedX, seedY;
};

class FillShapesTest : public testing::Test {
protected:
  void SetUp() override {
    cases_.push_back({"maze over more than 128 rows", Maze(301, 261, 5), 0, 0});
    cases_.push_back({"maze on a canvas wider than 64 words", Maze(4161, 9, 6), 4160, 8});
    cases_.push_back({"comb on a canvas wider than 64 words", Comb(4160, 12), 5, 0});
    cases_.push_back({"comb", Comb(300, 40), 0, 39});
    cases_.push_back({"bars and steps", BarsAndSteps(), 124, 0});
    cases_.push_back({"corridor into a bar going on both ways", CorridorIntoBar(10, 290), 150, 0});
    cases_.push_back({"corridor into a bar going on leftwards", CorridorIntoBar(10, 191), 150, 0});
    cases_.push_back({"corridor into a bar going on rightwards", CorridorIntoBar(128, 290), 150, 0});
  }
  std::vector<Case> cases_;
};

TEST_F(FillShapesTest, EveryFillMatchesTheReference) {
  engine::LogCapture quiet;
  for (const Case& c : cases_) {
    const Picture picture = c.shape.ToPicture();
    for (Fill fill : kFills) {
      SCOPED_TRACE(std::string(c.name) + ", " + fillref::NameOf(fill));
      Tinctor::Tinctor fast, slow;
      picture.LoadInto(fast);
      picture.LoadInto(slow);
      // Twice on the same engine, the second time with the other paint colour over the painted region, as
      // the app does when a child taps again.
      for (int round = 0; round < 2; ++round) {
        fast.paintColor = slow.paintColor = round == 0 ? picture.paint : engine::Color32{40, 90, 230, 255};
        fillref::RunFill(fill, c.seedX, c.seedY, fast);
        fillref::ReferenceFill(fill, c.seedX, c.seedY, slow);
        const std::string pixels = fillref::FirstDifference(fast.pixels, slow.pixels, picture.width);
        const std::string lock = fillref::FirstDifference(fast.lockMaskPixels, slow.lockMaskPixels, picture.width);
        ASSERT_TRUE(pixels.empty()) << "round " << round << ": pixels: " << pixels;
        ASSERT_TRUE(lock.empty()) << "round " << round << ": lock mask: " << lock;
      }
    }
  }
}

}  // namespace
