// One engine runs fill after fill while reusing its working memory and the mask of the previous marking fill;
// every result must equal that of the breadth-first reference on an engine that never filled before.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/tools/FloodFillTools.h"
#include "support/FillReference.h"

namespace {

using Tinctor::Bytes;
using Tinctor::Tools::FloodFillTools;
using fillref::Fill;

constexpr Fill kFills[] = {Fill::FloodFill,        Fill::WithThreshold,         Fill::MaskOnly,
                           Fill::MaskOnlyWithThreshold, Fill::AutoMask,      Fill::LockArea,
                           Fill::LockMaskWithThreshold, Fill::LockAreaMaskOnly, Fill::LockAreaWithThresholdMaskOnly};

// Blocks of a few colours, so that regions of every size turn up.
Bytes RandomPicture(std::mt19937& rng, int w, int h) {
  const std::uint8_t shades[] = {0, 40, 45, 200, 255};
  Bytes b(4 * static_cast<std::size_t>(w) * h);
  const int block = 1 + static_cast<int>(rng() % 6);
  std::vector<std::uint8_t> cells(static_cast<std::size_t>((w / block + 1) * (h / block + 1)));
  for (auto& c : cells) c = shades[rng() % 5];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t v = cells[static_cast<std::size_t>((y / block) * (w / block + 1) + x / block)];
      // Pictures that are mostly one shade give regions over the whole canvas.
      if (rng() % (block == 6 ? 2 : 23) == 0) v = shades[rng() % 5];
      if (block == 5) v = rng() % 9 == 0 ? shades[rng() % 5] : shades[4];
      std::uint8_t* p = &b[4 * (static_cast<std::size_t>(y) * w + x)];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return b;
}

void LoadPicture(Tinctor::Tinctor& t, const Bytes& picture, const Bytes& mask, int w, int h, std::uint8_t threshold,
           engine::Color32 paint) {
  t.texWidth = w;
  t.texHeight = h;
  t.pixels = picture;
  t.maskPixels = mask;
  t.paintThreshold = threshold;
  t.paintColor = paint;
  t.canDrawOnBlack = true;
}

class FillWorkspaceTest : public testing::Test {
protected:
  void SetUp() override {
    previous_ = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  }
  void TearDown() override { engine::Log::SetSink(previous_); }
  engine::Log::Sink previous_;
};

TEST_F(FillWorkspaceTest, FillAfterFillEqualsTheReferenceOnAFreshEngine) {
  constexpr std::uint32_t kSeed = 20261230;
  std::mt19937 rng(kSeed);
  Tinctor::Tinctor reused;
  int w = 70, h = 33;
  for (int round = 0; round < 400; ++round) {
    // Now and then the canvas changes size, so the working memory must follow.
    // Tall canvases too: a region over more than a hundred rows changes how the walk computes its rows.
    if (round % 47 == 46)
      w = 20 + static_cast<int>(rng() % 140), h = rng() % 2 ? 1 + static_cast<int>(rng() % 60) : 150 + static_cast<int>(rng() % 200);
    const Bytes picture = RandomPicture(rng, w, h), mask = RandomPicture(rng, w, h);
    const std::uint8_t threshold = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0 : rng() % 60);
    const engine::Color32 paint{static_cast<std::uint8_t>(rng() % 2 ? 45 : 210), 40, 40, 255};
    const Fill fill = kFills[rng() % std::size(kFills)];
    const int x = static_cast<int>(rng() % static_cast<unsigned>(w)), y = static_cast<int>(rng() % static_cast<unsigned>(h));

    Tinctor::Tinctor fresh;
    LoadPicture(fresh, picture, mask, w, h, threshold, paint);
    LoadPicture(reused, picture, mask, w, h, threshold, paint);
    // The fresh engine's mask before the fill is the one the reused engine holds from its last fill.
    fresh.lockMaskPixels = reused.lockMaskPixels;
    fillref::ReferenceFill(fill, x, y, fresh);
    fillref::RunFill(fill, x, y, reused);
    ASSERT_EQ(reused.pixels, fresh.pixels) << "seed " << kSeed << ", round " << round;
    ASSERT_EQ(reused.lockMaskPixels, fresh.lockMaskPixels) << "seed " << kSeed << ", round " << round;
  }
}

// A mask written over in place (every byte set, or the marks forgotten by whoever wrote it) is not trusted.
TEST_F(FillWorkspaceTest, MaskWrittenInPlaceIsRebuiltWhole) {
  constexpr int w = 64, h = 16;
  Bytes picture(4 * w * h, 255);
  for (int y = 0; y < h; ++y) picture[4 * (y * w + 32)] = 0;  // a red line splits the canvas in two halves
  Tinctor::Tinctor t;
  LoadPicture(t, picture, {}, w, h, 0, {10, 10, 10, 255});
  FloodFillTools::FloodFillWithTreshold(3, 3, t);
  t.lockMaskPixels.assign(t.lockMaskPixels.size(), 7);
  t.pixels = picture;
  FloodFillTools::FloodFillWithTreshold(40, 3, t);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &t.lockMaskPixels[4 * (y * w + x)];
      ASSERT_EQ(p[0], x > 32 ? 1 : 0) << x << ", " << y;
      ASSERT_EQ(p[1] | p[2] | p[3], 0) << x << ", " << y;
    }

  // Marks copied in from elsewhere, away from every pixel the engine looks at, with the marks forgotten.
  FloodFillTools::FloodFillWithTreshold(3, 3, t);
  t.lockMaskPixels[4 * (5 * w + 50)] = 1;
  t.fillWorkspace.ForgetLockMarks();
  t.pixels = picture;
  FloodFillTools::FloodFillWithTreshold(3, 3, t);
  EXPECT_EQ(t.lockMaskPixels[4 * (5 * w + 50)], 0);
}

}  // namespace
