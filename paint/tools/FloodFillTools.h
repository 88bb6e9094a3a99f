#pragma once

#include <cstdint>

namespace Tinctor {
class Tinctor;
}

namespace Tinctor::Tools {

// Bucket fills and lock-area fills of the paint engine. Stateless: every operation takes the seed pixel
// and the engine, and works on the engine's buffers. The result is that of a breadth-first walk over the
// four edge neighbours of the seed; the walk itself runs span by span.
//
// The seed is never painted or marked for being the seed: only when one of its neighbours is accepted
// and the seed then passes as that neighbour's neighbour. Every operation writes its log line first.
// A seed outside the canvas, or a test buffer smaller than the canvas, is refused with a warning and
// changes nothing.
class FloodFillTools {
public:
  FloodFillTools() = delete;

  // Paints the region of pixels equal to the seed's colour with paintColor; lockMaskPixels is untouched.
  static void FloodFill(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Paints the region of pixels within paintThreshold of the seed's colour, channel by channel, and
  // marks it in a new lock mask.
  static void FloodFillWithTreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Paints the canvas over the region of mask pixels equal to the mask seed, and marks it in a new lock mask.
  static void FloodFillMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Paints the canvas over the region of mask pixels within paintThreshold of the mask seed, and marks it
  // in a new lock mask.
  static void FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Paints every light pixel connected to the seed whose colour is not yet paintColor; stops at dark
  // pixels (R, G and B all below paintThreshold). lockMaskPixels is untouched.
  static void FloodFillAutoMaskWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);

  // The lock-area fills replace lockMaskPixels with a new array marking the seed's region; the canvas is
  // never written. A channel passes when it matches the seed's or, where noted, paintColor's.
  // Region of canvas pixels whose channels each equal the seed's or paintColor's.
  static void LockAreaFill(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Region of mask pixels whose channels each equal the mask seed's or paintColor's.
  static void LockAreaFillMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Region of mask pixels whose channels are each within paintThreshold of the mask seed's.
  static void LockAreaFillWithThresholdMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
  // Region of canvas pixels whose channels are each within paintThreshold of the seed's or of paintColor's.
  static void LockMaskFillWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);
};

}  // namespace Tinctor::Tools
