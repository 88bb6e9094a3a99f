#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"

namespace Tinctor::Tools {

// The geometric brushes: discs and rectangles in the paint colour or the pattern tile, and the line walks that
// drop them along a segment. They change bytes of the engine's pixels only, never outside the canvas; uploading
// is the caller's job. Every call depends only on its arguments and the engine's settings at the time.
class VectorBrushesTools {
public:
  VectorBrushesTools() = default;

  // Disc of radius brushSize around (x, y) in paintColor, blended with brushAlphaStrength when additive.
  static void DrawCircle(std::int32_t x, std::int32_t y, Tinctor& paint);
  // Disc of radius brushSize filled with patternBrushBytes, blended by the texels' alpha when additive.
  static void DrawPatternCircle(std::int32_t x, std::int32_t y, Tinctor& paint);
  // customBrushWidth x customBrushHeight rectangle in paintColor, always overwritten.
  static void DrawRectangle(std::int32_t px, std::int32_t py, Tinctor& paint);
  // The same rectangle filled with patternBrushBytes; logs "DrawPatternRectangle" on every call.
  static void DrawPatternRectangle(std::int32_t px, std::int32_t py, Tinctor& paint);
  // Discs along the segment, every (brushSize / 2 + 1)-th visited point.
  static void DrawLine(engine::Vector2 start, engine::Vector2 end, Tinctor& paint);
  // Pattern discs along the segment, with the spacing of DrawLine.
  static void DrawLineWithPattern(engine::Vector2 start, engine::Vector2 end, Tinctor& paint);
  // Rectangles along the segment, spaced by half the smaller side.
  static void DrawLineWithVectorBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& paint);
};

}  // namespace Tinctor::Tools
