/*
 * Plays whole trips through the app's screens in a headless engine and checks which scene, pop-ups
 * and labels each step leaves behind. A test loads a starting scene, then feeds script segments to
 * one Journey; a segment carries on from the screen the last one left, so their order matters.
 * Between segments the test looks objects up by path and reads the static GlobalVariables and
 * SelectionManager1 state that the screens fill in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/ScrollRectSnapController.h"
#include "app/SelectionManager1.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "paint/Tinctor.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

// The app from its first scene in a headless engine with the real renderer, driven by script segments; each
// segment ends with a screenshot kept under the build tree.
struct Journey {
  // Declared before the engine and so destroyed after it: the data folder outlives the engine that
  // was given its path.
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path artifacts = std::filesystem::path(CM_BINARY_DIR) / "test-artifacts" / "navigation";
  int shots = 0;

  Journey() {
    engine::EngineOptions options{.headless = true, .width = 960, .height = 540, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = 7};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    scenes::RegisterScenes(*eng);
    std::filesystem::create_directories(artifacts);
    // These are statics that outlast an engine, so a mode or picture chosen by an earlier test in
    // the same process must not carry over into this one.
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture.reset();
  }
  // The segment's end shows as a quit request, which would stop the next loop before its first
  // frame; a fresh application state clears it, and the data path has to be set again with it. A
  // failed ASSERT here leaves only this method, and the calling test goes on.
  void Run(const std::string& script, const std::string& name) {
    eng->application = engine::Application{};
    eng->application.persistentDataPath = dir.str();
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
    const std::string shot = (artifacts / (prefix + name + ".png")).string();
    std::string error;
    auto commands = engine::ParseScript(script + "\nframes 1\nscreenshot " + shot + "\n", error);
    ASSERT_TRUE(commands) << error;
    eng->SetScript(*commands);
    // The cap keeps a stuck script from hanging the test: 3000 frames of 1/60 s are 50 s of app
    // time, while the longest wait here is 3 s, or 180 frames.
    for (int i = 0; i < 3000 && !eng->application.quitRequested(); ++i) eng->Frame();
    ASSERT_TRUE(eng->application.quitRequested()) << name << " did not finish";
    ASSERT_EQ(eng->application.exitCode, 0) << name;
  }
  std::string Scene() const { return eng->activeScene().name(); }
  // A missing object counts as not shown, so false does not tell hidden from absent.
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

}  // namespace

TEST(Navigation, SplashMainSelectionPaintingAndBackHome) {
  Journey j;
  ASSERT_TRUE(j.eng->LoadSceneNow("Splash"));
  j.Run("wait 1", "splash");
  EXPECT_EQ(j.Scene(), "Splash");
  const std::string loading = j.Text("Canvas/Circle/LoadingText");
  // A prefix test: rfind from position 0 can match only at the start, so whatever follows the 3 is
  // free to vary.
  EXPECT_EQ(loading.rfind("Loading 3", 0), 0u) << loading;

  // No tap is sent: the splash moves on by itself within these 3 s and the 1 s already played.
  j.Run("wait 3", "main");
  ASSERT_EQ(j.Scene(), "MainScene");
  auto* carousel = j.eng->Find("Canvas/Modes/Content")->GetComponent<ScrollRectSnapController>();
  EXPECT_EQ(carousel->currentCharacter, 1) << "the main screen opens on the middle card";
  EXPECT_FALSE(j.Shown("Canvas/PopUps/PopUpRate")) << "not on the first start";
  EXPECT_FALSE(j.Shown("Canvas/PopUps/PopUpMessage"));
  for (const char* card : {"Mandala", "Magic", "Blank"}) EXPECT_TRUE(j.Shown(std::string("Canvas/Modes/Content/") + card));
  EXPECT_TRUE(j.Shown("Canvas/Settings"));

  j.Run("tapobj Canvas/Modes/Content/Mandala\nwait 1", "categories");
  ASSERT_EQ(j.Scene(), "Selection");
  EXPECT_EQ(GlobalVariables::gameMode, "Mandala");
  EXPECT_TRUE(j.Shown("Canvas/SelectCategory"));
  EXPECT_FALSE(j.Shown("Canvas/SelectMandala"));
  EXPECT_TRUE(j.Shown("Canvas/Home"));
  EXPECT_FALSE(j.Shown("Canvas/Back"));

  j.Run("tapobj Canvas/SelectCategory/AnimationHolder/Category2\nwait 1.5", "pictures");
  EXPECT_TRUE(j.Shown("Canvas/SelectMandala"));
  EXPECT_FALSE(j.Shown("Canvas/SelectCategory"));
  EXPECT_TRUE(j.Shown("Canvas/Back"));
  ASSERT_FALSE(SelectionManager1::category.empty());
  engine::GameObject* first = j.eng->Find("Canvas/SelectMandala/View/Pictures/Mandala");
  EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->GetComponent<engine::RawImage>()->texture,
            SelectionManager1::category[0]);

  // Without a registered paint scene the test still checks the chosen picture, then skips the
  // rest.
  const bool painting = j.eng->sceneManager.Has("Gameplay");
  j.Run("tapobj Canvas/SelectMandala/View/Pictures/Mandala\nwait 1.5", "painting");
  EXPECT_EQ(GlobalVariables::selectedTexture, SelectionManager1::category[0]);
  if (!painting) {
    GTEST_SKIP() << "no paint screen in this build: the journey stops at the scene change";
  }
  ASSERT_EQ(j.Scene(), "Gameplay");
  engine::GameObject* panel = j.eng->Find("Canvas/Paint/PaintPanel");
  ASSERT_NE(panel, nullptr);
  auto* paint = panel->GetComponent<Tinctor::Tinctor>();
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->texWidth, GlobalVariables::selectedTexture->width());

  // Back on the paint screen presses Home; a question before leaving is answered yes. A paint screen without
  // a menu manager has no back key: its Home button is tapped instead.
  const bool hasMenus = j.eng->Find("Canvas")->GetComponent<MenuManager>() != nullptr;
  j.Run(hasMenus ? "key back\nwait 0.6" : "tapobj Canvas/UI/AnimationHolder/Home\nwait 0.6", "home-question");
  // The question is optional; if none appears, the key or tap above must already have led home for
  // the last check to hold.
  if (j.Shown("Canvas/PopUps/PopUpDialog")) {
    j.Run("press Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes\nwait 1.5", "home");
  }
  EXPECT_EQ(j.Scene(), "MainScene");
}

TEST(Navigation, MagicModeOpensPaintingWithoutATouch) {
  Journey j;
  ASSERT_TRUE(j.eng->LoadSceneNow("MainScene"));
  j.Run("wait 0.5\ntapobj Canvas/Modes/Content/Magic\nwait 1.5", "magic");
  EXPECT_EQ(GlobalVariables::gameMode, "Magic");
  ASSERT_NE(GlobalVariables::selectedTexture, nullptr);
  // The picture's name must begin with a number, since stoi throws otherwise; the null check above
  // has to come first.
  const int picture = std::stoi(GlobalVariables::selectedTexture->name);
  EXPECT_LE(picture, 9);
  if (j.eng->sceneManager.Has("Gameplay")) {
    EXPECT_EQ(j.Scene(), "Gameplay");
  }
}

TEST(Navigation, BackKeyOnEveryMenuScreen) {
  Journey j;
  ASSERT_TRUE(j.eng->LoadSceneNow("MainScene"));
  j.Run("wait 0.3\npress Canvas/Settings\nwait 0.5", "settings");
  EXPECT_TRUE(j.Shown("Canvas/PopUps/PopUpSettings"));
  // The wait outlasts the pop-up's closing, as Shown reports an object for as long as it stays
  // active.
  j.Run("key back\nwait 1.5", "settings-closed");
  EXPECT_FALSE(j.Shown("Canvas/PopUps/PopUpSettings")) << "back closes the pop-up, not the app";
  EXPECT_EQ(j.Scene(), "MainScene");

  ASSERT_TRUE(j.eng->LoadSceneNow("Selection"));
  // Back goes up one level at a time: here from the pictures to the groups, and in the next
  // segment from the groups to the main screen.
  j.Run("wait 0.3\npress Canvas/SelectCategory/AnimationHolder/Category0\nwait 1\nkey back\nwait 1.5", "selection-back");
  EXPECT_TRUE(j.Shown("Canvas/SelectCategory")) << "back from the pictures shows the groups again";
  j.Run("key back\nwait 1", "selection-home");
  EXPECT_EQ(j.Scene(), "MainScene");
}
