/*
 * Follows the selection screen from the category menu to the picture menu, or straight to painting
 * in Magic mode. A test sets the game mode before opening the scene, because the start of the
 * screen acts on it. Choosing a category starts a transition whose event loads the pictures and
 * fills the buttons, so tests wait 1.5 s before reading them. The mode, the chosen texture and the
 * loaded category are static and outlive a scene, which is why some tests clear them first or
 * afterwards.
 */
#include <gtest/gtest.h>

#include "app/MenuFixture.h"
#include "app/SelectionManager1.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"

using namespace menu_test;

namespace {

// "Selection" with a category menu, a picture menu whose holder has the children `pictureNames` (each with a
// raw image child), and back and home buttons bound as the scene binds them.
struct SelectionScene : MenuScenes {
  // Read when the scene is built, so a test changes it before Open.
  std::vector<std::string> pictureNames{"Mandala", "Mandala", "Mandala"};
  int homePresses = 0;

  SelectionScene() {
    extra = [this](engine::Scene& scene, MenuManager& menus) {
      // The hook leaves scenes with other names alone, such as Gameplay, which Magic mode goes on
      // to.
      if (scene.name() != "Selection") return;
      engine::Transform* canvas = menus.gameObject()->transform();
      engine::GameObject* categories = scene.CreateObject("SelectCategory", canvas);
      categories->AddComponent<Menu>();
      engine::GameObject* pictures = scene.CreateObject("SelectMandala", canvas);
      pictures->AddComponent<Menu>();
      engine::GameObject* view = scene.CreateObject("View", pictures->transform());
      engine::GameObject* holder = scene.CreateObject("Pictures", view->transform());
      // The raw images are given no texture here, so a null one later shows that a button was not
      // filled.
      for (const std::string& name : pictureNames)
        scene.CreateObject("Image", scene.CreateObject(name, holder->transform())->transform())
            ->AddComponent<engine::RawImage>();
      engine::GameObject* manager = scene.CreateObject("SelectionManager");
      auto* selection = manager->AddComponent<SelectionManager1>();
      selection->canvas = &menus;
      selection->categoryMenu = categories;
      selection->mandalaMenu = pictures;
      selection->backButton = scene.CreateObject("Back", canvas);
      selection->homeButton = scene.CreateObject("Home", canvas);
      if (engine::GameObject* transition = scene.Find("Canvas/Transition"))
        selection->transition = transition->GetComponent<engine::Animator>();
      selection->backButton->AddComponent<engine::Button>()->onClick.AddListener(
          [selection] { selection->BackButtonPressed(); });
      selection->homeButton->AddComponent<engine::Button>()->onClick.AddListener([this] { ++homePresses; });
      menus.disabledObjects.push_back(pictures);
    };
  }
  // Looked up on each call, so a test holds no pointer into a scene that may have been replaced.
  SelectionManager1& selection() { return *Find("SelectionManager")->GetComponent<SelectionManager1>(); }
  // The index counts all children of the holder, decorations included, unlike an index into the
  // category.
  std::shared_ptr<engine::Texture> ImageOf(int child) {
    engine::GameObject* holder = Find("Canvas/SelectMandala/View/Pictures");
    return holder->children()[static_cast<size_t>(child)]->children()[0]->GetComponent<engine::RawImage>()->texture;
  }
};

}  // namespace

TEST(Selection, MagicModeGoesStraightToPaintingWithASeededPicture) {
  std::vector<std::string> picks;
  for (int run = 0; run < 2; ++run) {
    SelectionScene s;
    s.eng->random.seed(7);
    GlobalVariables::gameMode = "Magic";
    // Cleared so that the second run can't pass on the texture left by the first.
    GlobalVariables::selectedTexture.reset();
    s.Open("Selection");
    EXPECT_EQ(s.eng->sceneManager.pendingScene(), "") << "the load already ran at the end of the first frame";
    EXPECT_EQ(s.eng->activeScene().name(), "Gameplay");
    ASSERT_NE(GlobalVariables::selectedTexture, nullptr);
    picks.push_back(GlobalVariables::selectedTexture->name);
  }
  EXPECT_EQ(picks[0], picks[1]) << "the same seed picks the same picture";
  // The mode is static and would send a later test's Selection scene to painting too.
  GlobalVariables::gameMode.clear();
}

TEST(Selection, MagicPicksStayWithinTheFirstTenPicturesOfAGroup) {
  for (std::uint64_t seed = 0; seed < 4; ++seed) {
    SelectionScene s;
    s.eng->random.seed(static_cast<std::uint32_t>(seed));
    GlobalVariables::gameMode = "Magic";
    s.Open("Selection");
    EXPECT_EQ(s.eng->activeScene().name(), "Gameplay");
    // Start has run and the selection scene is gone; what it drew went into the global state.
    ASSERT_NE(GlobalVariables::selectedTexture, nullptr);
    // The texture's name has to start with its number: stoi throws when it finds none.
    const int picture = std::stoi(GlobalVariables::selectedTexture->name);
    EXPECT_GE(picture, 0);
    EXPECT_LE(picture, 9);
  }
  GlobalVariables::gameMode.clear();
}

TEST(Selection, ChoosingACategoryFillsOnlyTheMandalaButtonsInOrder) {
  SelectionScene s;
  s.pictureNames = {"Mandala", "Decoration", "Mandala"};
  GlobalVariables::gameMode = "Mandala";
  s.Open("Selection");
  EXPECT_TRUE(s.Active("Canvas/SelectCategory"));
  EXPECT_FALSE(s.Active("Canvas/Back"));
  EXPECT_TRUE(s.Active("Canvas/Home"));
  // The back and home buttons swap during this call; the pictures come later, at the transition's
  // event.
  s.selection().SelectCategory(2);
  EXPECT_TRUE(s.Active("Canvas/Back"));
  EXPECT_FALSE(s.Active("Canvas/Home"));
  s.Seconds(1.5f);
  ASSERT_GE(SelectionManager1::category.size(), 2u);
  EXPECT_EQ(s.ImageOf(0), SelectionManager1::category[0]);
  EXPECT_EQ(s.ImageOf(1), nullptr);
  EXPECT_EQ(s.ImageOf(2), SelectionManager1::category[1]);
  EXPECT_TRUE(s.Active("Canvas/SelectMandala"));
  EXPECT_FALSE(s.Active("Canvas/SelectCategory"));

  // 1 is the index among the pictures, not among the buttons: child 1 is the decoration, and
  // category[1] sits on child 2.
  EXPECT_TRUE(s.selection().SelectTexture(1));
  EXPECT_EQ(GlobalVariables::selectedTexture, SelectionManager1::category[1]);
  EXPECT_FALSE(s.selection().SelectTexture(99)) << "no such picture: nothing changes";
  EXPECT_EQ(GlobalVariables::selectedTexture, SelectionManager1::category[1]);
}

TEST(Selection, MoreButtonsThanPicturesHidesTheSpareOnes) {
  SelectionScene s;
  s.pictureNames = std::vector<std::string>(60, "Mandala");
  GlobalVariables::gameMode = "Mandala";
  s.Open("Selection");
  s.selection().SelectCategory(0);
  s.Seconds(1.5f);
  const size_t count = SelectionManager1::category.size();
  // Guarantees a spare button, and keeps the index count below in range.
  ASSERT_LT(count, 60u);
  engine::GameObject* holder = s.Find("Canvas/SelectMandala/View/Pictures");
  EXPECT_TRUE(holder->children()[count - 1]->activeSelf());
  EXPECT_FALSE(holder->children()[count]->activeSelf());
}

TEST(Selection, BackBeforeTheTransitionEventKeepsTheCategoryMenu) {
  SelectionScene s;
  GlobalVariables::gameMode = "Mandala";
  s.Open("Selection");
  // Pictures left by an earlier test would break the check below that the event has not fired yet.
  SelectionManager1::category.clear();
  s.selection().SelectCategory(1);
  s.Frames(2);
  s.eng->input.QueueBack();  // the picture menu is open: back presses the selection's back button
  s.Frames(1);
  EXPECT_TRUE(SelectionManager1::category.empty()) << "the event has not fired yet";
  // Going back doesn't cancel the transition: its event still loads the pictures, but must not
  // open the picture menu.
  s.Seconds(1.5f);
  EXPECT_FALSE(SelectionManager1::category.empty()) << "the pictures still load at the event";
  EXPECT_TRUE(s.Active("Canvas/SelectCategory"));
  EXPECT_FALSE(s.Active("Canvas/SelectMandala"));
  EXPECT_TRUE(s.Active("Canvas/Home"));

  s.eng->input.QueueBack();  // nothing open above the category menu: home
  s.Frames(1);
  EXPECT_EQ(s.homePresses, 1);
}
