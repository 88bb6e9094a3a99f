// The rasterisers paint without allocating memory. This file replaces the global allocation functions of the
// test_paint binary with ones that count calls; it must stay the only file of the binary that does so.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "paint/PaintFixture.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {
std::atomic<long> allocationCount{0};
}

// Not inlined, so that the compiler does not pair malloc and free across a new-expression and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// Every plain form is replaced, so that no allocation made by one allocator is freed by another.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Tinctor::BrushProperties;
using Tinctor::Tools::BitmapBrushesTools;
using Tinctor::Tools::VectorBrushesTools;

TEST(BrushAllocation, PaintingAllocatesNothing) {
  paint_test::BareCanvas canvas(96, 96);
  auto& paint = canvas.paint;
  paint.brushSize = 12;
  paint.useLockArea = true;
  paint.lockMaskPixels.assign(paint.pixels.size(), 1);
  paint.maskPixels.assign(paint.pixels.size(), 0);
  paint.canDrawOnBlack = false;
  paint.useMaskLayerOnly = true;
  paint.customBrushWidth = paint.customBrushHeight = 9;
  paint.customBrushBytes.assign(4 * 81, 128);
  paint.customPatternWidth = paint.customPatternHeight = 8;
  paint.patternBrushBytes.assign(4 * 64, 200);
  paint.customBrush = std::make_shared<engine::Texture2D>(9, 9);
  const engine::Vector2 a{3.5f, 90.2f}, b{88.1f, 4.7f};

  const long before = allocationCount.load();
  for (BrushProperties mode :
       {BrushProperties::Clear, BrushProperties::Default, BrushProperties::Simple, BrushProperties::Pattern}) {
    for (bool additive : {false, true}) {
      paint.brushMode = mode;
      paint.useAdditiveColors = additive;
      paint.useCustomBrushAlpha = !additive;
      VectorBrushesTools::DrawCircle(40, 40, paint);
      VectorBrushesTools::DrawPatternCircle(40, 40, paint);
      VectorBrushesTools::DrawRectangle(40, 40, paint);
      VectorBrushesTools::DrawLine(a, b, paint);
      VectorBrushesTools::DrawLineWithPattern(a, b, paint);
      VectorBrushesTools::DrawLineWithVectorBrush(a, b, paint);
      BitmapBrushesTools::DrawCustomBrush2(40, 40, paint);
      BitmapBrushesTools::DrawLineWithBrush(a, b, paint);
      BitmapBrushesTools::DrawStampLineWithBrush(a, b, paint);
      BitmapBrushesTools::DrawPatternCircle(40, 40, paint.customBrushBytes, 14, paint);
      BitmapBrushesTools::DrawLineBrush(a, b, 20, additive, paint.patternBrushBytes, paint);
    }
  }
  const long allocations = allocationCount.load() - before;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
