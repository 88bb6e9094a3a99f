/*
 * Checks where GridLayoutGroup places the children of one object, comparing their local positions
 * with values worked out by hand. The fixture builds a headless engine with a holder and a grid on
 * it; each test adds cells, sets the holder's size and the grid's options, and then runs the
 * layout through a whole frame or directly with LayoutNow. Positions are measured from the
 * holder's pivot with y upwards, so a pivot at the top left makes the rows negative.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The members depend on one another in the order of declaration: the engine needs the folder, the
// holder needs the engine and the grid needs the holder. Reordering them would use one before it
// is built.
struct GridFixture : ::testing::Test {
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  GameObject* holder = eng.activeScene().CreateObject("Content");
  GridLayoutGroup* grid = holder->AddComponent<GridLayoutGroup>();
  std::vector<GameObject*> cells;

  void AddCells(int n) {
    for (int i = 0; i < n; ++i) cells.push_back(holder->CreateChild("Cell" + std::to_string(i)));
  }
  // Follows the order in which the cells were created, not their place on the grid, so each
  // expected list also checks which cell went where.
  std::vector<Vector2> Centres() const {
    std::vector<Vector2> out;
    for (GameObject* c : cells) out.push_back(c->rectTransform()->localPosition.xy());
    return out;
  }
};

}  // namespace

TEST_F(GridFixture, OneRowCarouselStrip) {
  // Four cells of 300 x 200 with a gap of 20 in a strip sized for them, centred on its own origin.
  AddCells(4);
  // 4 * 300 + 3 * 20 = 1260. The left edge is then at -630, the first centre at -630 + 150 = -480,
  // and each further centre is 300 + 20 = 320 to the right.
  holder->rectTransform()->sizeDelta = {1260, 200};
  grid->cellSize = {300, 200};
  grid->spacing = {20, 0};
  grid->startAxis = GridLayoutGroup::Axis::Vertical;
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  eng.Frame();
  EXPECT_EQ(Centres(), (std::vector<Vector2>{{-480, 0}, {-160, 0}, {160, 0}, {480, 0}}));
  for (GameObject* c : cells) EXPECT_EQ(c->rectTransform()->sizeDelta, (Vector2{300, 200}));
}

TEST_F(GridFixture, ArrangementsByConstraintCornerAndAxis) {
  // Neighbouring centres are 110 apart across and 55 down. From the lower right, the block of two
  // columns and three rows still lies at the top left, so filling begins at (160, -135) and the
  // free place is its top left one. The flexible case fits three columns, as 3 * 100 + 2 * 10 =
  // 320 is within 340 and a fourth would need 430.
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Corner corner;
    std::vector<Vector2> centres;
  };
  using C = GridLayoutGroup::Constraint;
  using A = GridLayoutGroup::Axis;
  using K = GridLayoutGroup::Corner;
  // Cells of 100 x 50, gaps of 10 x 5, in a 340 x 300 rectangle whose pivot is its top-left corner.
  const Case cases[] = {
      {"two columns, rows first", C::FixedColumnCount, 2, A::Horizontal, K::UpperLeft,
       {{50, -25}, {160, -25}, {50, -80}, {160, -80}, {50, -135}}},
      {"two rows, columns first", C::FixedRowCount, 2, A::Vertical, K::UpperLeft,
       {{50, -25}, {50, -80}, {160, -25}, {160, -80}, {270, -25}}},
      {"two columns from the lower right", C::FixedColumnCount, 2, A::Horizontal, K::LowerRight,
       {{160, -135}, {50, -135}, {160, -80}, {50, -80}, {160, -25}}},
      {"flexible: as many columns as fit", C::Flexible, 0, A::Horizontal, K::UpperLeft,
       {{50, -25}, {160, -25}, {270, -25}, {50, -80}, {160, -80}}},
  };
  AddCells(5);
  holder->rectTransform()->sizeDelta = {340, 300};
  holder->rectTransform()->pivot = {0, 1};
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  // The same five cells are laid out again each time, so a pass sets all four options and depends
  // on nothing from the pass before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startAxis = c.axis;
    grid->startCorner = c.corner;
    grid->LayoutNow();
    EXPECT_EQ(Centres(), c.centres);
  }
}

TEST_F(GridFixture, InactiveChildrenTakeNoCell) {
  AddCells(3);
  holder->rectTransform()->sizeDelta = {300, 100};
  holder->rectTransform()->pivot = {0, 1};
  grid->cellSize = {100, 100};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->startAxis = GridLayoutGroup::Axis::Vertical;
  cells[1]->SetActive(false);
  // A position that the layout would not produce, so any attempt to place the inactive cell shows.
  // The third cell moves up into the second place, at 150 instead of 250.
  cells[1]->rectTransform()->localPosition = {999, 999, 0};
  eng.Frame();
  EXPECT_EQ(cells[0]->rectTransform()->localPosition.xy(), (Vector2{50, -50}));
  EXPECT_EQ(cells[1]->rectTransform()->localPosition.xy(), (Vector2{999, 999}));
  EXPECT_EQ(cells[2]->rectTransform()->localPosition.xy(), (Vector2{150, -50}));
}

TEST_F(GridFixture, AlignmentCentresASmallBlock) {
  AddCells(2);
  holder->rectTransform()->sizeDelta = {400, 200};  // pivot in the centre
  grid->cellSize = {100, 100};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  // The two cells form a block of 200 x 100 in a rectangle of 400 x 200. Centred on the pivot it
  // reaches from -100 to 100, which puts the centres at -50 and 50; at the top left they would be
  // (-150, 50) and (-50, 50).
  grid->childAlignment = {0.5f, 0.5f};
  grid->LayoutNow();
  EXPECT_EQ(Centres(), (std::vector<Vector2>{{-50, 0}, {50, 0}}));
}
