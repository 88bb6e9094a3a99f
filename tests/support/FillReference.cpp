/*
 * Runs a chosen kind of flood fill either through the production function or as a plain
 * breadth-first walk. Three predicates say which buffer a kind tests and which it writes, and the
 * walk follows them, so a new kind needs its place in those, in the switches and in the acceptance
 * rule. Both routes change the Tinctor passed in, so comparing them takes two with equal starting
 * state.
 */
#include "support/FillReference.h"

#include <cstdlib>
#include <vector>

#include "paint/tools/FloodFillTools.h"

namespace fillref {

using Tools = Tinctor::Tools::FloodFillTools;

// The strings match the functions called in RunFill, spelling included.
const char* NameOf(Fill fill) {
  switch (fill) {
    case Fill::FloodFill: return "FloodFill";
    case Fill::WithThreshold: return "FloodFillWithTreshold";
    case Fill::MaskOnly: return "FloodFillMaskOnly";
    case Fill::MaskOnlyWithThreshold: return "FloodFillMaskOnlyWithThreshold";
    case Fill::AutoMask: return "FloodFillAutoMaskWithThreshold";
    case Fill::LockArea: return "LockAreaFill";
    case Fill::LockAreaMaskOnly: return "LockAreaFillMaskOnly";
    case Fill::LockAreaWithThresholdMaskOnly: return "LockAreaFillWithThresholdMaskOnly";
    case Fill::LockMaskWithThreshold: return "LockMaskFillWithThreshold";
  }
  return "?";
}

bool TestsMask(Fill fill) {
  return fill == Fill::MaskOnly || fill == Fill::MaskOnlyWithThreshold || fill == Fill::LockAreaMaskOnly ||
         fill == Fill::LockAreaWithThresholdMaskOnly;
}
// The two kinds without marks rely on painting to keep a pixel from being accepted again.
bool Marks(Fill fill) { return fill != Fill::FloodFill && fill != Fill::AutoMask; }
bool Paints(Fill fill) {
  return fill == Fill::FloodFill || fill == Fill::WithThreshold || fill == Fill::MaskOnly ||
         fill == Fill::MaskOnlyWithThreshold || fill == Fill::AutoMask;
}

void RunFill(Fill fill, std::int32_t x, std::int32_t y, Tinctor::Tinctor& t) {
  switch (fill) {
    case Fill::FloodFill: Tools::FloodFill(x, y, t); break;
    case Fill::WithThreshold: Tools::FloodFillWithTreshold(x, y, t); break;
    case Fill::MaskOnly: Tools::FloodFillMaskOnly(x, y, t); break;
    case Fill::MaskOnlyWithThreshold: Tools::FloodFillMaskOnlyWithThreshold(x, y, t); break;
    case Fill::AutoMask: Tools::FloodFillAutoMaskWithThreshold(x, y, t); break;
    case Fill::LockArea: Tools::LockAreaFill(x, y, t); break;
    case Fill::LockAreaMaskOnly: Tools::LockAreaFillMaskOnly(x, y, t); break;
    case Fill::LockAreaWithThresholdMaskOnly: Tools::LockAreaFillWithThresholdMaskOnly(x, y, t); break;
    case Fill::LockMaskWithThreshold: Tools::LockMaskFillWithThreshold(x, y, t); break;
  }
}

// The seed must lie inside the canvas: its bytes are read with no bounds check.
std::size_t ReferenceFill(Fill fill, std::int32_t x, std::int32_t y, Tinctor::Tinctor& t) {
  const Bytes& test = TestsMask(fill) ? t.maskPixels : t.pixels;
  const int w = t.texWidth, h = t.texHeight;
  auto at = [w](int px, int py) { return 4 * (static_cast<std::size_t>(py) * w + px); };
  const std::size_t s = at(x, y);
  const int r0 = test[s], g0 = test[s + 1], b0 = test[s + 2], a0 = test[s + 3];
  const int pc[4] = {t.paintColor.r, t.paintColor.g, t.paintColor.b, t.paintColor.a};
  const int seed[4] = {r0, g0, b0, a0};
  const int threshold = t.paintThreshold;
  const bool black = r0 == 0 && g0 == 0 && b0 == 0 && a0 != 0;
  const bool seedIsPaint = r0 == pc[0] && g0 == pc[1] && b0 == pc[2] && a0 == pc[3];
  auto within = [threshold](int a, int b) { return std::abs(a - b) <= threshold; };

  switch (fill) {
    case Fill::FloodFill:
    case Fill::WithThreshold:
      // FloodFill keeps no marks, so with a seed already in the paint colour its painted pixels
      // would match again and the walk would never end.
      if ((black && !t.canDrawOnBlack) || seedIsPaint) return 0;
      break;
    case Fill::MaskOnly:
      // Just alpha 255 blocks here, while the threshold variant below refuses any alpha except 0:
      // a seed alpha of 128 passes this test and fails that one.
      if (a0 == 255 && !t.canDrawOnBlack) return 0;
      break;
    case Fill::MaskOnlyWithThreshold:
      if ((a0 != 0 && !t.canDrawOnBlack) || seedIsPaint) return 0;
      break;
    case Fill::AutoMask:
      if ((black && !t.canDrawOnBlack) || (t.brushMode != Tinctor::BrushProperties::Pattern && seedIsPaint)) return 0;
      break;
    default:
      // The lock fills need no test for the paint colour, since their marks bound the walk.
      if (black && !t.canDrawOnBlack) return 0;
      break;
  }

  std::vector<std::int32_t> queueX, queueY;
  std::size_t head = 0;
  // The seed is queued without being painted or marked; a neighbour may accept it later like any
  // other pixel.
  queueX.push_back(x);
  queueY.push_back(y);
  // Comes after the early returns, so a refused fill leaves the previous lock mask as it was.
  if (Marks(fill)) t.lockMaskPixels = Bytes(4 * static_cast<std::size_t>(w) * h, 0);

  auto accepted = [&](int nx, int ny) {
    const std::size_t i = at(nx, ny);
    if (Marks(fill) && t.lockMaskPixels[i] != 0) return false;
    for (int c = 0; c < 4; ++c) {
      const int v = test[i + c];
      switch (fill) {
        case Fill::FloodFill:
        case Fill::MaskOnly:
          if (v != seed[c]) return false;
          break;
        case Fill::WithThreshold:
        case Fill::MaskOnlyWithThreshold:
        case Fill::LockAreaWithThresholdMaskOnly:
          // Measured from the seed, not the neighbour, so colours can't drift: seed 100 with
          // threshold 10 takes 90 to 110.
          if (!within(v, seed[c])) return false;
          break;
        case Fill::LockArea:
        case Fill::LockAreaMaskOnly:
          // Decided channel by channel: with seed (10, 10, 10) and paint (200, 0, 0) of equal
          // alpha, (200, 10, 0) passes although it is neither colour.
          if (v != seed[c] && v != pc[c]) return false;
          break;
        case Fill::LockMaskWithThreshold:
          if (!within(v, seed[c]) && !within(v, pc[c])) return false;
          break;
        case Fill::AutoMask: break;
      }
    }
    if (fill == Fill::AutoMask) {
      // One channel at the threshold is enough, and alpha is ignored.
      const bool light = test[i] >= threshold || test[i + 1] >= threshold || test[i + 2] >= threshold;
      const bool painted = test[i] == pc[0] && test[i + 1] == pc[1] && test[i + 2] == pc[2];
      return light && !painted;
    }
    return true;
  };
  auto visit = [&](int nx, int ny) {
    if (!accepted(nx, ny)) return;
    queueX.push_back(nx);
    queueY.push_back(ny);
    const std::size_t i = at(nx, ny);
    // Marked when pushed, not when taken out, so no pixel is queued twice.
    if (Marks(fill)) t.lockMaskPixels[i] = 1;
    if (Paints(fill))
      for (int c = 0; c < 4; ++c) t.pixels[i + c] = static_cast<std::uint8_t>(pc[c]);
  };
  while (head < queueX.size()) {
    const int cx = queueX[head], cy = queueY[head];
    ++head;
    if (cy - 1 >= 0) visit(cx, cy - 1);
    if (cx + 1 < w) visit(cx + 1, cy);
    if (cx - 1 >= 0) visit(cx - 1, cy);
    if (cy + 1 < h) visit(cx, cy + 1);
  }
  // Takes off the seed's first entry only. Two equal pixels side by side return 2 under FloodFill,
  // because the second accepts the seed again.
  return queueX.size() - 1;
}

}  // namespace fillref
