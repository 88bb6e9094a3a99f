// Sticker selection and the undo of sticker steps.
#include <gtest/gtest.h>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/StickerSelection.h"

namespace {

using Tinctor::StickerSelection;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;

// Builds the least a selectable sticker needs here: an object whose first child is a frame, hidden
// at the start.
engine::GameObject* NewSticker(engine::Engine& eng, const std::string& name) {
  engine::GameObject* sticker = eng.activeScene().CreateObject(name);
  sticker->CreateChild("Frame")->SetActive(false);
  return sticker;
}

// Relies on the frame being the first child, and reads the frame's own flag, so hiding the sticker
// itself does not change the answer.
bool FrameShown(engine::GameObject* sticker) { return sticker->children().front()->activeSelf(); }

class StickerSelectionTest : public ::testing::Test {
protected:
  // The selection is static and outlives the test. It is cleared here, before the scene member is
  // destroyed, so that the next test does not start with a pointer to an object that is gone.
  void TearDown() override { StickerSelection::currentSticker = nullptr; }
  UndoScene s;
};

TEST_F(StickerSelectionTest, SelectingShowsExactlyTheSelectedFrame) {
  engine::GameObject* a = NewSticker(s.eng, "A");
  engine::GameObject* b = NewSticker(s.eng, "B");
  StickerSelection::SelectSticker(a);
  EXPECT_EQ(StickerSelection::currentSticker, a);
  EXPECT_TRUE(FrameShown(a));
  StickerSelection::SelectSticker(a);  // again: stays shown
  EXPECT_TRUE(FrameShown(a));
  StickerSelection::SelectSticker(b);
  EXPECT_FALSE(FrameShown(a));
  EXPECT_TRUE(FrameShown(b));
  StickerSelection::SelectSticker(nullptr);
  EXPECT_FALSE(FrameShown(b));
  EXPECT_EQ(StickerSelection::currentSticker, nullptr);
}

TEST_F(StickerSelectionTest, BothLevelsShareOneSelection) {
  engine::GameObject* a = NewSticker(s.eng, "A");
  StickerSelection::SelectSticker(a);
  EXPECT_EQ(StickerSelection::currentSticker, a);
  StickerSelection::currentSticker = nullptr;
  EXPECT_EQ(StickerSelection::currentSticker, nullptr);
}

TEST_F(StickerSelectionTest, DestroyingTheSelectedStickerClearsTheSelection) {
  testing_support::TempDir dir;
  // A separate engine from the fixture's, declared after its folder so that it is destroyed before
  // the folder is.
  engine::Engine eng(engine::EngineOptions{.headless = true, .dataDir = dir.str()});
  engine::GameObject* a = NewSticker(eng, "A");
  engine::GameObject* b = NewSticker(eng, "B");
  StickerSelection::SelectSticker(a);
  StickerSelection::SelectSticker(b);
  eng.Destroy(a);  // a is no longer selected: the selection stays
  // The selection is checked only after a frame has run, once the destruction has been carried
  // out.
  eng.Frame();
  EXPECT_EQ(StickerSelection::currentSticker, b);
  eng.Destroy(b);
  eng.Frame();
  EXPECT_EQ(StickerSelection::currentSticker, nullptr);
  // Changing the selection hides the old frame, so a stale pointer to b would be followed here.
  StickerSelection::SelectSticker(nullptr);  // nothing left to touch
}

TEST_F(StickerSelectionTest, UndoActsOnTheSticker) {
  engine::GameObject* sticker = NewSticker(s.eng, "S");
  // Makes a bare step for the shared sticker; the type tells the undo what to reverse: -1 placed,
  // -2 moved, -3 deleted.
  auto step = [&](int type) {
    auto u = std::make_shared<Tinctor::UStep>();
    u->type = type;
    u->sticker = sticker;
    return u;
  };
  // Placed, then moved, then deleted; undone in turn.
  StickerSelection::SelectSticker(sticker);
  s.undo->AddStep(step(-1));
  auto moved = step(-2);
  // The move step carries the place, scale and turn that its undo puts back.
  moved->stickerLocalPos = {12, -7};
  moved->stickerScale = {1.5f, 1.5f, 1};
  moved->stickerRotation = engine::Quaternion::Euler(0, 0, 30);
  s.undo->AddStep(moved);
  // Moves the sticker away from the recorded place, so the undo has something to correct. Its z of
  // 5 must also return to 0.
  sticker->transform()->localPosition = {99, 99, 5};
  // The deletion is played by hand: the object is hidden and deselected but stays alive, which
  // lets the undo show it again.
  sticker->SetActive(false);
  StickerSelection::SelectSticker(nullptr);
  s.undo->AddStep(step(-3));

  // Steps come off newest first: the deletion, then the move, then the placing.
  s.undo->UndoLastStep();
  EXPECT_TRUE(sticker->activeSelf());
  EXPECT_EQ(StickerSelection::currentSticker, sticker);
  EXPECT_TRUE(FrameShown(sticker));
  s.undo->UndoLastStep();
  EXPECT_EQ(sticker->transform()->localPosition, (engine::Vector3{12, -7, 0}));
  EXPECT_EQ(sticker->transform()->localScale, (engine::Vector3{1.5f, 1.5f, 1}));
  EXPECT_EQ(sticker->transform()->localRotation, engine::Quaternion::Euler(0, 0, 30));
  s.undo->UndoLastStep();
  // Undoing the placing hides the sticker rather than destroying it, so the pointer can still be
  // read here.
  EXPECT_FALSE(sticker->activeSelf());
  EXPECT_EQ(StickerSelection::currentSticker, nullptr);
}

TEST_F(StickerSelectionTest, UndoOfAStickerStepKeepsEveryPaintStep) {
  // Frequency 3: paint steps 1 to 3 (snapshot 1), paint step 4, then a sticker step. Undoing the sticker step
  // restores snapshot 1, which lacks step 4: replay must draw it again.
  UndoScene three(40, 32, 3);
  auto canvases = three.Dots(4);
  auto sticker = std::make_shared<Tinctor::UStep>();
  sticker->type = -1;
  sticker->sticker = NewSticker(three.eng, "S");
  three.undo->AddStep(sticker);
  three.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(three.paint->pixels, canvases[4], 40));
  EXPECT_TRUE(three.TextureShowsCanvas());
  // And when the sticker step made the newest snapshot (step 6).
  three.Dot(5);
  // After the undo four steps remain; the dot is step 5 and this one step 6, a multiple of the
  // frequency 3. The same step object is added a second time.
  three.undo->AddStep(sticker);
  // A copy of the pixels, taken after the sticker step, which paints nothing; the undo must leave
  // the canvas exactly so.
  auto after5 = three.paint->pixels;
  three.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(three.paint->pixels, after5, 40));
}

TEST_F(StickerSelectionTest, StickerStepWithoutItsStickerIsLogged) {
  engine::LogCapture log;
  auto u = std::make_shared<Tinctor::UStep>();
  // Undoing a deletion would show the sticker again, but this step's pointer was never set, so the
  // undo has to log that instead of following it.
  u->type = -3;
  s.undo->AddStep(u);
  s.undo->UndoLastStep();
  EXPECT_EQ(log.Count("without its sticker"), 1);
}

}  // namespace
