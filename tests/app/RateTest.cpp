/*
 * Drives the rate pop-up through three outcomes: a star pressed, the offer declined, and a store
 * address that is refused. The fixture builds the pop-up, installs a launcher that records
 * addresses, then opens the main screen and shows the pop-up, so a test starts with it on screen.
 * The tests step time by hand, because the stored answer, the lit stars with the store page, and
 * the closing are checked at different moments after a press.
 */
#include <gtest/gtest.h>

#include "app/MenuFixture.h"
#include "engine/core/Log.h"

using namespace menu_test;

namespace {

// The main screen's rate pop-up with five star images (hidden at first) under its stars holder.
struct RateScene : MenuScenes {
  std::vector<std::string> opened;

  RateScene() {
    extra = [](engine::Scene& scene, MenuManager& menus) {
      PopUpBuilder::PopUp p = PopUpBuilder::BuildPopUp(scene, scene.Find("Canvas/PopUps")->transform(), "PopUpRate",
                                                       {700, 420}, "Do you like it?");
      engine::GameObject* content = scene.CreateObject("ContentHolder", p.body->transform());
      engine::GameObject* stars = scene.CreateObject("StarsHolder", content->transform());
      for (int i = 1; i <= 5; ++i) {
        engine::GameObject* bg = scene.CreateObject("StarBG" + std::to_string(i), stars->transform());
        scene.CreateObject("Star" + std::to_string(i), bg->transform())->SetActive(false);
      }
      p.popUp->AddComponent<Rate>()->rateUrlAndroid = "https://store.example.org/colour-meadow";
      menus.disabledObjects.push_back(p.popUp);
    };
    Restart();
    eng->application.SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Open("MainScene");
    menus()->ShowPopUpMenu(Find("Canvas/PopUps/PopUpRate"));
    Frames(1);
  }
  Rate& rate() { return *Find("Canvas/PopUps/PopUpRate")->GetComponent<Rate>(); }
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (int i = 1; i <= 5; ++i) lit.push_back(rate().Star(i)->activeSelf());
    return lit;
  }
};

}  // namespace

TEST(Rate, StarThreeLightsThreeOpensTheStoreAndCloses) {
  RateScene s;
  s.rate().RateClicked(3);
  // No frame has run since the press, so RateClicked itself has to write the value.
  EXPECT_EQ(s.eng->prefs.GetInt("alreadyRated", 0), 1) << "stored before the store page opens";
  s.Frames(1);
  EXPECT_EQ(s.Lit(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(s.opened, std::vector<std::string>{"https://store.example.org/colour-meadow"});
  // 0.3 s is still inside the wait, so the press that follows must change neither the stars nor
  // the launcher's record; the pop-up is gone by about 1.9 s.
  s.Seconds(0.3f);
  s.rate().RateClicked(5);  // a second star during the wait
  s.Frames(1);
  EXPECT_EQ(s.Lit(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(s.opened.size(), 1u);
  s.Seconds(1.6f);
  EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
  EXPECT_EQ(Rate::alreadyRated, 1);
  EXPECT_EQ(s.eng->prefs.GetInt("alreadyRated", 0), 1);
}

TEST(Rate, DecliningRemembersClosesAndOpensNothing) {
  RateScene s;
  s.rate().NoThanks();
  s.Seconds(1.3f);
  EXPECT_TRUE(s.opened.empty());
  EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
  EXPECT_EQ(s.eng->prefs.GetInt("alreadyRated", 0), 1);
}

TEST(Rate, AStorePageOutsideTheAllowListIsRefused) {
  RateScene s;
  // The address is swapped after the pop-up is up, so the check has to look at the address in use
  // when the star is pressed.
  s.rate().rateURL = "file:///etc/passwd";
  engine::LogCapture log;
  s.rate().RateClicked(1);
  s.Frames(2);
  EXPECT_TRUE(s.opened.empty());
  EXPECT_EQ(log.Count("refusing to open"), 1);
}
