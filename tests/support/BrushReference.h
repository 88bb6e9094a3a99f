#pragma once

// The brush rasterisers written out as their algorithms read, loop for loop, with no shortcuts: the
// reference the differential test and the brush benchmarks compare the fast rasterisers with.
// Where the algorithm would read outside a buffer, the guard of the engine's own rules applies: a texel or
// tile texel outside its buffer, or a tile of width or height 0, paints nothing; a lock byte outside the lock
// mask blocks; a mask byte outside the mask does not; a centre outside the canvas is not black.

#include <cstdlib>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"

namespace brushref {

using Bytes = Tinctor::Bytes;
using Engine = Tinctor::Tinctor;

void DrawCircle(int x, int y, Engine& e);
// The vector brush passes the tile and brush size of the engine; the bitmap brush its own.
void DrawPatternCircle(int x, int y, const Bytes& tile, int size, Engine& e);
// The rectangle in the paint colour, or with pattern the tile's texels.
void DrawRectangle(int px, int py, Engine& e, bool pattern);
void DrawCustomBrush2(int px, int py, Engine& e);
void DrawLineWithVectorBrush(engine::Vector2 a, engine::Vector2 b, Engine& e);
void DrawStampLineWithBrush(engine::Vector2 a, engine::Vector2 b, Engine& e);
void DrawLineBrush(engine::Vector2 a, engine::Vector2 b, int size, bool isPattern, const Bytes& tile, Engine& e);

// The integer walk; pass(x, y) returns false to end it before the point is handled.
template <typename Pass>
void Walk(engine::Vector2 a, engine::Vector2 b, Pass pass) {
  const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y), x1 = static_cast<int>(b.x),
            y1 = static_cast<int>(b.y);
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  int err = dx - dy, x = x0, y = y0;
  while (true) {
    if (!pass(x, y)) return;
    const bool atEnd = x == x1 && y == y1;
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
    if (atEnd) return;
  }
}

template <typename Stamp>
void SpacedLine(engine::Vector2 a, engine::Vector2 b, int spacing, Stamp stamp) {
  int counter = 0;
  Walk(a, b, [&](int x, int y) {
    if (++counter > spacing) stamp(x, y), counter = 0;
    return true;
  });
}

}  // namespace brushref
