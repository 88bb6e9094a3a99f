// The screens around the paint screen at every screen shape: big controls that the real hit test reaches, whole
// on the screen and apart from each other and from the pictures they sit beside, also while the lists scroll.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "LayoutFixture.h"
#include "app/Autosave.h"
#include "app/ParentalGate.h"
#include "app/PaintingResume.h"
#include "app/PictureLibrary.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Rect;
using layout_test::Apart;
using layout_test::Describe;
using layout_test::ExpectControls;
using layout_test::Reachable;
using layout_test::ScreenRun;
using layout_test::Shape;
using layout_test::Whole;

// The trailing slash is part of the prefix, so a pop-up's name can be appended directly.
const std::string kPopUps = "Canvas/PopUps/";

// The listed areas (pictures, title bands, controls) are whole on the screen and none covers another.
void ExpectApart(ScreenRun& run, const std::vector<std::string>& paths) {
  // Holds the areas already checked. Each new one is compared only with those before it, so every
  // pair is tested once: three paths give 0 + 1 + 2 = 3 comparisons.
  std::vector<std::pair<std::string, Rect>> seen;
  for (const std::string& path : paths) {
    engine::GameObject* g = run.Find(path);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // check.
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    const Rect r = run.ScreenRect(g);
    EXPECT_TRUE(Whole(r, run.width, run.height)) << path << " " << Describe(r);
    for (const auto& [other, o] : seen)
      EXPECT_TRUE(Apart(r, o)) << path << " " << Describe(r) << " covers " << other << " " << Describe(o);
    seen.emplace_back(path, r);
  }
}

// Lists the paths of the direct children whose names begin with the prefix and whose own active
// flag is set. A missing parent gives an empty list, so callers have to check the size, or a loop
// over the result would pass without testing anything.
std::vector<std::string> Children(ScreenRun& run, const std::string& path, const std::string& prefix) {
  std::vector<std::string> out;
  engine::GameObject* parent = run.Find(path);
  if (!parent) return out;
  for (const auto& child : parent->children())
    if (child->name.rfind(prefix, 0) == 0 && child->activeSelf()) out.push_back(path + "/" + child->name);
  return out;
}

// Scrolls the list from one end to the other: every item is whole on the screen, reachable, at least 80
// reference pixels and apart from the fixed controls somewhere on the way, and the fixed controls stay
// reachable above the list wherever it is.
void ExpectListReachable(ScreenRun& run, const std::string& scrollPath, bool horizontal,
                         const std::vector<engine::GameObject*>& items, const std::vector<std::string>& fixed) {
  auto* scroll = run.Find(scrollPath)->GetComponent<engine::ScrollRect>();
  ASSERT_TRUE(scroll);
  // Holds item indices, so an item seen at several scroll positions still counts once.
  std::set<std::size_t> reached;
  // Six stops from start to end. The vertical position runs the other way, so a stop of 0.2 sets
  // 0.8 there.
  for (float at : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
    SCOPED_TRACE("scrolled to " + std::to_string(at));
    if (horizontal)
      scroll->SetHorizontalNormalizedPosition(at);
    else
      scroll->SetVerticalNormalizedPosition(1 - at);
    // Ends any scrolling still in motion, so the frames below measure the position just set.
    scroll->StopMovement();
    for (int i = 0; i < 2; ++i) run.eng->Frame();
    for (const std::string& path : fixed) EXPECT_TRUE(Reachable(*run.eng, run.Find(path))) << path;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Rect r = run.ScreenRect(items[i]);
      // An item that is cut off or covered at this stop is skipped, not failed. Only the count
      // after the loop decides whether it was ever fully usable.
      if (!Whole(r, run.width, run.height) || !Reachable(*run.eng, items[i])) continue;
      reached.insert(i);
      // Sizes are given for a screen 720 units high and scale with the real height: at 1080 pixels
      // the least width is 80 * 1.5 = 120. The 0.01 absorbs float rounding.
      EXPECT_GE(r.width, 80 * run.height / 720.0f - 0.01f);
      for (const std::string& path : fixed) EXPECT_TRUE(Apart(r, run.ScreenRect(run.Find(path)))) << path;
    }
  }
  // Fails when some item was not whole and reachable at any of the six stops.
  EXPECT_EQ(reached.size(), items.size());
}

// The parameter is the screen shape, so each test below runs once for every entry of kShapes.
class ScreenShapes : public ::testing::TestWithParam<Shape> {};

// All three mode cards whole, the corner buttons clear of them, and the bottom-right corner left free for the
// grown-ups' buttons.
TEST_P(ScreenShapes, MainScreenShowsTheThreeModeCardsWholeBesideItsButtons) {
  ScreenRun run("main-layout", GetParam());
  // A painting to continue, so the Continue button shows.
  {
    app::PaintingState painting;
    painting.gameMode = "Blank";
    painting.width = painting.height = 8;
    // Four bytes per pixel: 8 * 8 * 4 = 256 bytes, which has to agree with the width and height
    // set above.
    painting.pixels = std::make_shared<const std::vector<std::uint8_t>>(8 * 8 * 4, 200);
    std::string error;
    // Saved before the scene opens, so the file is already there when the main screen starts.
    ASSERT_TRUE(app::AutosaveFile(run.dir.path() / PaintingResume::kFileName).Save(painting, error)) << error;
  }
  ASSERT_TRUE(run.Open("MainScene"));
  run.Run("frames 30\n", "main");
  const float perRef = run.height / 720.0f;
  // Measured from the bottom-right corner in reference units. On a screen 1440 pixels high perRef
  // is 2, so the area kept free is 600 x 400 pixels.
  const Rect grownUpsCorner{run.width - 300 * perRef, 0, 300 * perRef, 200 * perRef};
  ExpectControls(run,
                 {"Canvas/Modes/Content/Mandala", "Canvas/Modes/Content/Magic", "Canvas/Modes/Content/Blank",
                  "Canvas/Gallery", "Canvas/Continue", "Canvas/Settings"},
                 {grownUpsCorner});
}

TEST_P(ScreenShapes, SelectionCategoriesAndPictureWallFit) {
  ScreenRun run("selection-layout", GetParam());
  gameplay_test::ResetClassState("Mandala");
  ASSERT_TRUE(run.Open("Selection"));
  run.Run("frames 60\n", "categories");
  std::vector<std::string> categories = Children(run, "Canvas/SelectCategory/AnimationHolder", "Category");
  // Guards against an empty list, with which the layout check would have almost nothing to test.
  ASSERT_GE(categories.size(), 5u);
  categories.push_back("Canvas/Home");
  ExpectControls(run, categories);

  // The tap leads from the categories to the picture wall, and the wait lets that change finish
  // before anything is measured.
  run.Run("tapobj Canvas/SelectCategory/AnimationHolder/Category0\nwait 1.5\n", "picture-wall");
  std::vector<engine::GameObject*> cards;
  // Inactive cards are left out: they could never be reached and would make the count in
  // ExpectListReachable fail.
  for (const auto& child : run.Find("Canvas/SelectMandala/View/Pictures")->children())
    if (child->activeSelf()) cards.push_back(child.get());
  ASSERT_GE(cards.size(), 2u);
  ExpectControls(run, {"Canvas/Back"});
  ExpectListReachable(run, "Canvas/SelectMandala/View", true, cards, {"Canvas/Back"});
}

TEST_P(ScreenShapes, EmptyGallerySaysSoBesideItsBackButton) {
  ScreenRun run("gallery-empty-layout", GetParam());
  ASSERT_TRUE(run.Open("Gallery"));
  run.Run("frames 10\n", "gallery-empty");
  const std::vector<Rect> back = ExpectControls(run, {"Canvas/Back"});
  ExpectApart(run, {"Canvas/Gallery/Title", "Canvas/Gallery/Empty"});
  // Has to come before the next line, which indexes the first returned rectangle.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(Apart(run.ScreenRect(run.Find("Canvas/Gallery/Empty")), back[0]));
}

// A dozen pictures scroll under a back button that stays on top; the large view keeps its picture, title band
// and buttons apart.
TEST_P(ScreenShapes, GalleryOfADozenPicturesAndItsLargeView) {
  ScreenRun run("gallery-layout", GetParam());
  // The library lies in this run's own data folder and is filled before the gallery opens.
  app::PictureLibrary library(run.dir.path() / "pictures");
  for (int i = 0; i < 12; ++i) {
    // One flat shade per picture, from 40 to 40 + 15 * 11 = 205, so the value stays within a byte.
    engine::Image picture{96, 96, std::vector<std::uint8_t>(96 * 96 * 4, static_cast<std::uint8_t>(40 + 15 * i))};
    std::string error;
    ASSERT_TRUE(library.Save("picture" + std::to_string(i), picture, nullptr, error)) << error;
  }
  ASSERT_TRUE(run.Open("Gallery"));
  run.Run("frames 10\n", "gallery");
  std::vector<engine::GameObject*> tiles;
  for (int i = 0; i < 12; ++i) {
    tiles.push_back(run.Find("Canvas/Gallery/Scroll/Pictures/Picture" + std::to_string(i)));
    ASSERT_TRUE(tiles.back()) << i;
  }
  ExpectControls(run, {"Canvas/Back"});
  ExpectListReachable(run, "Canvas/Gallery/Scroll", false, tiles, {"Canvas/Back"});

  // The list check ended at the far end of the list. Going back to the start brings Picture0 onto
  // the screen, where the tap can hit it.
  run.Find("Canvas/Gallery/Scroll")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(1);
  run.Run("frames 2\ntapobj Canvas/Gallery/Scroll/Pictures/Picture0\nwait 1.5\n", "large-view");
  const std::string body = kPopUps + "PictureView/AnimationHolder/Body/";
  ExpectApart(run, {body + "HeaderHolder", body + "Picture", body + "DeletePicture"});
  // The picture's rectangle goes in as an area that both buttons have to stay clear of.
  ExpectControls(run, {body + "DeletePicture", body + "ButtonExit"}, {run.ScreenRect(run.Find(body + "Picture"))});
  EXPECT_FALSE(Reachable(*run.eng, run.Find("Canvas/Back"))) << "the screen's back button shows over the large view";
}

TEST_P(ScreenShapes, SaveDialogKeepsPreviewBannerAndButtonsApart) {
  ScreenRun run("save-layout", GetParam());
  gameplay_test::ResetClassState("");
  ASSERT_TRUE(run.Open("Gameplay"));
  run.Run("tapobj " + gameplay_test::kUi + "Save\nwait 1.5\n", "save-dialog");
  const std::string body = kPopUps + "PopUpDialogSavePicture/AnimationHolder/Body/";
  ASSERT_TRUE(run.Find(body)->activeInHierarchy());
  ExpectApart(run, {body + "HeaderHolder", body + "Preview/Frame", body + "ButtonsHolder/Store",
                    body + "ButtonsHolder/ButtonNo"});
  // ExpectApart compares rectangles only; this adds the hit test for the two buttons.
  ExpectControls(run, {body + "ButtonsHolder/Store", body + "ButtonsHolder/ButtonNo"});
  EXPECT_TRUE(Whole(run.ScreenRect(run.Find(body)), run.width, run.height));
}

TEST_P(ScreenShapes, GrownUpsGateFitsWithBigDigits) {
  ScreenRun run("gate-layout", GetParam());
  ASSERT_TRUE(run.Open("MainScene"));
  // The gate is built into the active scene, so the scene has to be open first.
  app::ParentalGate* gate = app::ParentalGate::Build(run.eng->activeScene(), 7);
  gate->Ask(nullptr);
  run.Run("frames 30\n", "gate");
  ASSERT_TRUE(gate->IsOpen());
  const std::string panel = "ParentalGate/Panel/";
  std::vector<std::string> controls;
  for (int d = 0; d < 10; ++d) controls.push_back(panel + "Digit" + std::to_string(d));
  controls.push_back(panel + "Close");
  // The labels are not tapped. Their rectangles are areas that the ten digits and the close button
  // must not cover.
  std::vector<Rect> labels;
  for (const char* label : {"Question", "Typed", "Instruction"}) {
    engine::GameObject* g = run.Find(panel + label);
    ASSERT_TRUE(g) << label;
    labels.push_back(run.ScreenRect(g));
  }
  ExpectControls(run, controls, labels);
  EXPECT_TRUE(Whole(run.ScreenRect(run.Find("ParentalGate/Panel")), run.width, run.height));
}

// Names each run after its shape, so a failure shows which screen it came from. The names have to
// be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes, ::testing::ValuesIn(layout_test::kShapes),
                         [](const auto& info) { return layout_test::ShapeName(info.param); });

}  // namespace
