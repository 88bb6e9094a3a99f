/*
 * Lays out child rectangles in a grid by writing their sizeDelta and localPosition. LayoutNow
 * gathers the children that take part, GridSize turns their number and the constraint into columns
 * and rows, and the resulting block is aligned inside the padding before each index is mapped to a
 * cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Rounds up for a positive b: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of the given size fit into a length, with at least one.
int CellsThatFit(float length, float cell, float gap) {
  float pitch = cell + gap;
  if (pitch <= 0) return 1;
  // n cells have only n - 1 gaps, so one gap is added to the length: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down to 2.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / pitch)));
}
}  // namespace

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->sizeDelta : Vector2{};
  int cellsX, cellsY;
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = fixed;
    cellsY = std::max(1, CeilDiv(count, cellsX));
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = fixed;
    cellsX = std::max(1, CeilDiv(count, cellsY));
  } else {
    cellsX = CellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
    cellsY = CellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
  }
  int n = std::max(1, count);
  if (startAxis == Axis::Horizontal) {
    columns = std::clamp(cellsX, 1, n);
    // No more rows than the children fill; the inner max keeps clamp's upper bound from falling
    // below its lower one when count is 0.
    rows = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, cellsX)));
  } else {
    rows = std::clamp(cellsY, 1, n);
    columns = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, cellsY)));
  }
}

void GridLayoutGroup::LayoutNow() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : gameObject()->children())
    if (child->activeSelf() && !child->destroyPending() && child->rectTransform())
      cells.push_back(child->rectTransform());
  if (cells.empty()) return;

  int count = static_cast<int>(cells.size());
  int columns, rows;
  GridSize(count, columns, rows);
  // The start axis is filled first.
  int perMainAxis = startAxis == Axis::Horizontal ? columns : rows;

  Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vector2 available{rt->sizeDelta.x - padding.left - padding.right, rt->sizeDelta.y - padding.top - padding.bottom};
  // Offsets measured from the rectangle's top-left corner, x rightward and y downward.
  float startX = padding.left + (available.x - required.x) * childAlignment.x;
  // Spare height is shared out by the alignment: 100 spare at 0.5 moves the block down 50. A block
  // larger than the space makes this negative and spills over instead.
  float startY = padding.top + (available.y - required.y) * childAlignment.y;
  Rect own = rt->rect();
  float left = own.x, top = own.y + own.height;

  for (int i = 0; i < count; ++i) {
    int col, row;
    if (startAxis == Axis::Horizontal) {
      col = i % perMainAxis;
      row = i / perMainAxis;
    } else {
      col = i / perMainAxis;
      row = i % perMainAxis;
    }
    // Indices are mirrored within the block, so filling starts from the chosen corner: with 3
    // columns, column 0 becomes 2.
    if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) col = columns - 1 - col;
    if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = rows - 1 - row;
    RectTransform* cell = cells[i];
    cell->sizeDelta = cellSize;
    float cellLeft = left + startX + col * (cellSize.x + spacing.x);
    float cellTop = top - startY - row * (cellSize.y + spacing.y);
    // localPosition places the pivot, not the corner: a pivot of 0.5 in a cell 100 wide lies 50
    // right of its left edge.
    cell->localPosition.x = cellLeft + cell->pivot.x * cellSize.x;
    cell->localPosition.y = cellTop - (1 - cell->pivot.y) * cellSize.y;
  }
}

}  // namespace engine
