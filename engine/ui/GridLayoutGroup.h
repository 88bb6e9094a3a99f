#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Places the active children of its object (those with a rectangle) in a grid of equal cells inside its own
// rectangle, and gives each child the cell's size. Runs every frame; LayoutNow applies it at once.
class GridLayoutGroup : public Component {
public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  // Where the block of cells sits when it is smaller than the rectangle: x and y of 0 (left, top) to 1 (right, bottom).
  struct Alignment {
    float x = 0, y = 0;
  };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  // The axis along which consecutive children are placed before a new row (column) begins.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Padding padding;
  Alignment childAlignment;

  void LayoutNow();
  void Update() override { LayoutNow(); }

  // Columns and rows used for count children under the current settings and rectangle.
  void GridSize(int count, int& columns, int& rows) const;
};

}  // namespace engine
