/*
 * Checks how a carousel computes its resting positions, picks the cell to rest on, scales its
 * cells and answers its step buttons. The fixture builds the scene inside a registered callback
 * and loads it at once, so positions, sizes and the focused cell can be read before a frame runs.
 * Tests then move the content by writing its local position and step frames of 1/60 s, so 60
 * frames give the movement one second to settle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ScrollRectSnapController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "support/TempDir.h"

namespace {

// A scroll view with a carousel of `cells` cells of 300 × 200 and spacing 20, F = 1.2 and U = 1, in a scene of
// the given name.
struct Carousel {
  // Declared before the engine, whose options read its path; it is also destroyed after the
  // engine.
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  ScrollRectSnapController* snap = nullptr;
  engine::GameObject* content = nullptr;

  explicit Carousel(int cells, const std::string& sceneName = "Other", bool horizontal = true) {
    // The callback holds cells and horizontal by reference, so it must run before the constructor
    // returns, which LoadSceneNow sees to.
    eng.sceneManager.Register(sceneName, [&](engine::Scene& scene) {
      engine::GameObject* view = scene.CreateObject("Carousel");
      auto* scroll = view->AddComponent<engine::ScrollRect>();
      content = scene.CreateObject("Content", view->transform());
      scroll->content = content->rectTransform();
      auto* grid = content->AddComponent<engine::GridLayoutGroup>();
      // Zeroes here mean that the sizes and spacing the tests read later come from the controller.
      grid->cellSize = {0, 0};
      grid->spacing = {0, 0};
      for (int i = 0; i < cells; ++i) scene.CreateObject("Cell" + std::to_string(i), content->transform());
      snap = content->AddComponent<ScrollRectSnapController>();
      // The sides swap for a vertical list, so the pitch along the list stays 300 + 20 = 320.
      snap->cellSizeX = horizontal ? 300 : 200;
      snap->cellSizeY = horizontal ? 200 : 300;
      snap->spacing = 20;
      snap->focusedElementScale = 1.2f;
      snap->unfocusedElementsScale = 1;
      snap->lerpingSpeed = 0.3f;
      snap->horizontalList = horizontal;
    });
    EXPECT_TRUE(eng.LoadSceneNow(sceneName));
  }
  float X() const { return content->transform()->localPosition.x; }
  void SetX(float x) { content->transform()->localPosition.x = x; }
  float Scale(int cell) const { return snap->listOfCharacters[static_cast<size_t>(cell)]->transform()->localScale.x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame();
  }
};

}  // namespace

TEST(Carousel, SetUpComputesPitchPositionsAndSizes) {
  Carousel c(4);
  // The pitch is 300 + 20 = 320 and half of it is 160. Four cells centred on zero put the first at
  // 1.5 × 320 = 480; the content is 4 × 300 + 3 × 20 = 1260 wide.
  EXPECT_FLOAT_EQ(c.snap->currentCharCheckTemp(), 160);
  EXPECT_EQ(c.snap->snapPositions, (std::vector<float>{480, 160, -160, -480}));
  EXPECT_EQ(c.content->rectTransform()->sizeDelta, (engine::Vector2{1260, 200}));
  EXPECT_EQ(c.content->transform()->parent()->AsRect()->sizeDelta, (engine::Vector2{300, 200})) << "one cell shows";
  auto* grid = c.content->GetComponent<engine::GridLayoutGroup>();
  EXPECT_EQ(grid->cellSize, (engine::Vector2{300, 200}));
  EXPECT_EQ(grid->spacing, (engine::Vector2{20, 0}));
  EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_FLOAT_EQ(c.Scale(0), 1.2f);
  EXPECT_FLOAT_EQ(c.Scale(1), 1);
  auto* scroll = c.content->transform()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
}

TEST(Carousel, WindowsOverlapByOneAndTheFirstMatchWins) {
  Carousel c(4);
  // The cases fit windows from just above position - 161 up to position + 160. Cell 0 at 480
  // covers 319 (excluded) to 640, and cell 1 at 160 covers -1 (excluded) to 320, so 319.5 matches
  // both and goes to cell 0. A result of -1 means that no window holds the position.
  struct Case {
    float position;
    int snap;
  } cases[] = {{300, 1},  {319, 1},  {319.5f, 0}, {320, 0},  {640, 0},          {640.5f, -1},
               {-640, 3}, {-641, -1}, {480, 0},    {-480, 3}, {160 - 160.5f, 1}};
  for (const Case& k : cases) EXPECT_EQ(c.snap->SnapIndexAt(k.position), k.snap) << k.position;
}

TEST(Carousel, RestsOnTheNearestCell) {
  Carousel c(4);
  c.Frames(1);
  // 300 is 140 from cell 1's position and 180 from cell 0's.
  c.SetX(300);
  c.Frames(60);
  EXPECT_FLOAT_EQ(c.X(), 160);
  EXPECT_EQ(c.snap->currentCharacter, 1);
  EXPECT_FALSE(c.snap->lerping());
  EXPECT_FLOAT_EQ(c.Scale(1), 1.2f);
  EXPECT_FLOAT_EQ(c.Scale(0), 1);
  EXPECT_FLOAT_EQ(c.Scale(2), 1);

  c.SetX(700);  // outside every window: the target stays
  const engine::Vector3 target = c.snap->newLerpPosition;
  c.snap->SetLerpPositionToClosestSnapPoint();
  EXPECT_EQ(c.snap->newLerpPosition, target);
}

TEST(Carousel, NeighboursGrowAsTheContentMovesTowardsThem) {
  Carousel c(4);
  EXPECT_FLOAT_EQ(c.snap->ScaleAt(0), 1.2f);
  // The scale falls in a line from 1.2 at distance 0 to 1 at a full pitch: 1.2 - 0.2 × 160 / 320 =
  // 1.1. Beyond the pitch it stays 1.
  EXPECT_FLOAT_EQ(c.snap->ScaleAt(160), 1.1f);
  EXPECT_FLOAT_EQ(c.snap->ScaleAt(-160), 1.1f);
  EXPECT_FLOAT_EQ(c.snap->ScaleAt(320), 1);
  EXPECT_FLOAT_EQ(c.snap->ScaleAt(500), 1);

  // Half a pitch from cell 1 towards cell 2, the pointer held so the content stays there.
  c.Frames(1);
  // At 1 the content is 159 from cell 1 and 161 from cell 2, so cell 1 is still current and both
  // scales lie within 0.001 of 1.1.
  c.SetX(160 - 159);
  c.eng.input.QueuePointerDown({5, 5});
  c.Frames(1);
  EXPECT_EQ(c.snap->currentCharacter, 1);
  EXPECT_NEAR(c.Scale(1), 1.1f, 0.001f);
  EXPECT_NEAR(c.Scale(2), 1.1f, 0.001f);
  EXPECT_FLOAT_EQ(c.Scale(0), 1);
  c.eng.input.QueuePointerUp({5, 5});
  c.Frames(1);
}

TEST(Carousel, StepButtonsStepOneCellPerPress) {
  Carousel c(4);
  c.Frames(1);
  c.snap->ForwardButtonPressed();
  // This press comes before a frame has run and must not add a second step.
  c.snap->ForwardButtonPressed();
  EXPECT_EQ(c.snap->currentCharacter, 1);
  c.Frames(60);
  EXPECT_FLOAT_EQ(c.X(), 160);
  c.snap->ForwardButtonPressed();
  c.snap->ForwardButtonPressed();
  c.Frames(60);
  c.snap->ForwardButtonPressed();
  c.Frames(60);
  EXPECT_EQ(c.snap->currentCharacter, 3);
  c.snap->ForwardButtonPressed();  // already at the end
  EXPECT_EQ(c.snap->currentCharacter, 3);
  c.snap->BackwardButtonPressed();
  c.Frames(60);
  EXPECT_FLOAT_EQ(c.X(), -160);
}

TEST(Carousel, StepButtonsFadeAtTheEnds) {
  Carousel c(3);
  engine::Scene& scene = c.eng.activeScene();
  for (const char* name : {"Back", "Forward"}) {
    engine::GameObject* b = scene.CreateObject(name);
    b->AddComponent<engine::UIImage>();
    b->AddComponent<engine::Button>();
    scene.CreateObject("Icon", b->transform())->AddComponent<engine::UIImage>();
  }
  c.snap->useButtons = true;
  c.snap->backwardButton = scene.Find("Back");
  c.snap->forwardButton = scene.Find("Forward");
  c.Frames(2);
  EXPECT_FALSE(c.snap->backwardButton->GetComponent<engine::Button>()->interactable) << "at the first cell";
  EXPECT_FLOAT_EQ(c.snap->backwardButton->GetComponent<engine::UIImage>()->color.a, 0.3f);
  EXPECT_TRUE(c.snap->forwardButton->GetComponent<engine::Button>()->interactable);
  EXPECT_FLOAT_EQ(c.snap->forwardButton->children()[0]->GetComponent<engine::UIImage>()->color.a, 1);
}

TEST(Carousel, TheMainScreenOpensOnTheSecondCell) {
  Carousel c(3, "MainScene");
  // The scene's name makes the start differ: cell 1 is current straight after loading, though the
  // content still has to travel there.
  EXPECT_EQ(c.snap->currentCharacter, 1);
  EXPECT_TRUE(c.snap->lerping());
  c.Frames(60);
  EXPECT_FLOAT_EQ(c.X(), c.snap->snapPositions[1]);
  EXPECT_FLOAT_EQ(c.Scale(1), 1.2f);
}

TEST(Carousel, ASingleCellStaysFocused) {
  Carousel c(1, "MainScene");
  EXPECT_EQ(c.snap->snapPositions, std::vector<float>{0});
  c.Frames(30);
  EXPECT_EQ(c.snap->currentCharacter, 0);
  EXPECT_FLOAT_EQ(c.Scale(0), 1.2f);
  c.snap->ForwardButtonPressed();
  c.snap->BackwardButtonPressed();
  EXPECT_EQ(c.snap->currentCharacter, 0);
}

TEST(Carousel, VerticalListsCountCellsFromTheTop) {
  Carousel c(3, "Other", false);
  EXPECT_EQ(c.snap->snapPositions, (std::vector<float>{320, 0, -320}));
  c.Frames(1);
  // 300 falls in the window of 320, snap index 0. Moving the content up shows the lower cells, so
  // that index stands for cell 3 - 1 - 0 = 2.
  c.content->transform()->localPosition.y = 300;
  c.Frames(60);
  EXPECT_FLOAT_EQ(c.content->transform()->localPosition.y, 320);
  EXPECT_EQ(c.snap->currentCharacter, 2) << "snap index 0 is the last cell";
}
