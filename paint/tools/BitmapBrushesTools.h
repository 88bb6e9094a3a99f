#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"

namespace Tinctor::Tools {

// The brushes made from images: the stamp of customBrushBytes, its two line walks, a pattern disc with its own
// tile and radius, and the thick line of line painting. They change bytes of the engine's pixels only, never
// outside the canvas or the brush and tile buffers; uploading is the caller's job.
class BitmapBrushesTools {
public:
  BitmapBrushesTools() = default;

  // One stamp of the brush image centred at (px, py); its colour comes from brushMode.
  static void DrawCustomBrush2(std::int32_t px, std::int32_t py, Tinctor& paint);
  // Brush stamps along the segment, every (brushSize / 4 + 1)-th visited point.
  static void DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint);
  // Brush stamps one image width apart, never within 0.9 image widths of the end point.
  static void DrawStampLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint);
  // A small four-pointed sparkle centred at (px, py), its arms max(3, customBrushWidth / 8) long: white at its
  // heart, paintColor lightened toward white on its arms, overwritten. It keeps to the stamp's tests: nothing
  // outside the canvas, on black or on the mask's lines while canDrawOnBlack is false, or outside the lock area.
  static void DrawSparkle(std::int32_t px, std::int32_t py, Tinctor& paint);
  // Disc of radius size filled with the tile patternSource (rows and columns wrap by customPatternWidth).
  static void DrawPatternCircle(std::int32_t x, std::int32_t y, const Bytes& patternSource, std::int32_t size,
                                Tinctor& paint);
  // Thick line of paintColor or of the tile patternSource, size pixels across; its two end pixels stay unpainted.
  static void DrawLineBrush(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern,
                            const Bytes& patternSource, Tinctor& paint);
};

}  // namespace Tinctor::Tools
