#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace Tinctor {

// Rescales a texture in place with point or bilinear sampling, the result rows split over worker threads.
// The working state is class-wide, so a whole scaling holds one process-wide lock: a second scaling started
// meanwhile from another thread waits for the first to finish.
class TextureScale {
public:
  // The half-open range of result rows [start, end) that one thread computes.
  struct ThreadData {
    std::int32_t start = 0;
    std::int32_t end = 0;
    bool operator==(const ThreadData&) const = default;
  };

  // processorCount 0 means the device's processor count; tests and benchmarks pass their own.
  static void Point(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight, int processorCount = 0);
  static void Bilinear(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight, int processorCount = 0);
  // Refuses (logged, texture unchanged) sizes of 0 or less or above the engine's limit, an empty or unreadable
  // source, and a bilinear scaling of a source one pixel wide or high.
  static void ThreadedScale(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight, bool useBilinear,
                            int processorCount = 0);

  // The slices for a scaling to newHeight rows: one per thread, the last one (the calling thread's) also
  // taking the remainder rows. A single slice means no worker thread is started.
  static std::vector<ThreadData> Slices(int processorCount, std::int32_t newHeight);

  // Compute the result rows of one slice into newColors from the class-wide working state.
  static void PointScale(const ThreadData& threadData);
  static void BilinearScale(const ThreadData& threadData);

  // c1 + (c2 - c1) * value per channel; value is not clamped.
  static engine::Color ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value);

private:
  // Leaves new elements unwritten: for an array that is filled in parallel afterwards, a value fill
  // would be a pass over all of it on one thread first. Colours are plain floats, so that is safe.
  template <typename T>
  struct UnfilledAllocator : std::allocator<T> {
    using value_type = T;
    template <typename U>
    struct rebind {
      using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  using Colors = std::vector<engine::Color, UnfilledAllocator<engine::Color>>;

  static void FinishSlice();

  static Colors texColors;
  static Colors newColors;
  static std::int32_t w;
  static float ratioX;
  static float ratioY;
  static std::int32_t w2;
  static std::int32_t finishCount;
  // Guards finishCount.
  static std::mutex mutex;
  // Held for a whole scaling, so the working state above belongs to one scaling at a time.
  static std::mutex scalingLock;
};

}  // namespace Tinctor
