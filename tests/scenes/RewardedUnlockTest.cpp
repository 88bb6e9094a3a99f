#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ads/Admanager.h"
#include "ads/AdsManager.h"
#include "app/GlobalVariables.h"
#include "engine/bridge/DesktopAdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/AdServices.h"
#include "scenes/Scenes.h"
#include "screen/SubMenusController.h"
#include "support/TempDir.h"

namespace {

const std::string kShades = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/";
const std::string kPalettes = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Palettes/Strip/";
// The strip starts at palette 0; the right arrow brings palette 7 into its window.
const std::string kToPaletteSeven = "press Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/PaletteRight\nframes 20\n"
                                    "press Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/PaletteRight\nframes 20\n";

// The app as it starts: the ad services from the offline defaults, then the paint screen; the data folder
// outlives the run, so a second run is a restart.
struct AppRun {
  std::unique_ptr<engine::Engine> eng;

  explicit AppRun(const std::string& dataDir, const std::string& settingsFile = "") {
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
    AdsManager::unlockingInProgress = false;
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture = nullptr;
    SubMenusController::StickerMode = false;
    // Defaults in memory, so only the store can say what was unlocked before.
    GlobalVariables::shadesLockIndices.fill(GlobalVariables::DefaultShadeRow());
    engine::EngineOptions options{.scene = "Gameplay", .headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dataDir,
                                  .settingsFile = settingsFile};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    scenes::RegisterScenes(*eng);
    scenes::AddAdServices(*eng);
    EXPECT_TRUE(eng->LoadSceneNow("Gameplay"));
  }
  ~AppRun() {
    eng.reset();
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
  }

  void Play(const std::string& script) {
    // The previous segment's quit is forgotten, as a fresh run would.
    const std::string dataPath = eng->application.persistentDataPath;
    eng->application = engine::Application{};
    eng->application.persistentDataPath = dataPath;
    std::string error;
    auto commands = engine::ParseScript(script + "quit\n", error);
    ASSERT_TRUE(commands) << error;
    eng->SetScript(*commands);
    for (int i = 0; i < 3000 && !eng->application.quitRequested(); ++i) eng->Frame();
    ASSERT_TRUE(eng->application.quitRequested()) << "the script did not finish";
    ASSERT_EQ(eng->application.exitCode, 0);
  }
  bool Active(const std::string& path) {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
};

}  // namespace

TEST(RewardedUnlock, ShadeFourOfPaletteSevenWatchedToTheEndStaysUnlockedAfterARestart) {
  testing_support::TempDir dir;
  {
    AppRun app(dir.str());
    // The shipped configuration switches ads on once it has been read.
    app.Play("wait 0.5\n");
    ASSERT_TRUE(Admanager::instance && Admanager::instance->res.ShowAds);
    app.eng->Find("Admanager")->GetComponent<engine::DesktopAdMediation>()->rewardedSeconds = 1.5f;
    app.Play(kToPaletteSeven + "press " + kPalettes + "Palette7\nframes 2\n");
    ASSERT_TRUE(app.Active(kShades + "Shade4/Lock")) << "shade 4 of palette 7 starts locked";
    ASSERT_EQ(app.eng->prefs.GetString("Shades_7")[4], '1');

    app.Play("tapobj " + kShades + "Shade4/Lock\nframes 2\n");
    ASSERT_TRUE(app.Active("Admanager/RewardedVideo")) << "the video plays over the screen";
    EXPECT_TRUE(AdsManager::unlockingInProgress);
    app.Play("wait 1\nframes 2\n");
    EXPECT_TRUE(app.Active(kShades + "Shade4/Lock")) << "still locked while the video runs";
    app.Play("wait 0.6\nframes 2\n");

    EXPECT_FALSE(AdsManager::unlockingInProgress);
    EXPECT_FALSE(app.Active("Admanager/RewardedVideo"));
    EXPECT_FALSE(app.Active(kShades + "Shade4/Lock"));
    EXPECT_TRUE(app.Active(kShades + "Shade4/Selected")) << "the unlocked shade is the one in use";
    EXPECT_FALSE(app.Active(kShades + "Shade0/Selected"));
    EXPECT_EQ(app.eng->prefs.GetString("Shades_7"), "0110010110");
    EXPECT_EQ(app.eng->prefs.GetString("Shades_6"), "0110110110") << "other palettes keep their locks";
    // On disk, not only in memory.
    engine::KeyValueStore stored(dir.path() / "prefs.json");
    EXPECT_EQ(stored.GetString("Shades_7"), "0110010110");
  }
  AppRun again(dir.str());
  again.Play("frames 2\n" + kToPaletteSeven + "press " + kPalettes + "Palette7\nframes 2\n");
  EXPECT_FALSE(again.Active(kShades + "Shade4/Lock"));
  EXPECT_TRUE(again.Active(kShades + "Shade5/Lock"));
  EXPECT_EQ(GlobalVariables::shadesLockIndices[7][4], 0);
}

TEST(RewardedUnlock, WithAdsOffTheLockSaysSorryAndTheScreenStaysUsable) {
  testing_support::TempDir dir;
  const std::string settings = dir.str() + "/settings.json";
  std::ofstream(settings) << R"({"adsEnabled":false})";
  AppRun app(dir.str() + "/data", settings);
  app.Play("wait 0.5\ntapobj " + kShades + "Shade4/Lock\nwait 1\n");
  EXPECT_FALSE(app.Active("Admanager/RewardedVideo"));
  EXPECT_TRUE(app.Active("Canvas/PopUps/PopUpMessage"));
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_TRUE(app.Active(kShades + "Shade4/Lock"));
  // The message closes and the next lock can be touched again.
  app.Play("press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.5\n");
  EXPECT_FALSE(app.Active("Canvas/PopUps/PopUpMessage"));
  app.Play("tapobj " + kShades + "Shade1/Lock\nwait 0.5\n");
  EXPECT_TRUE(app.Active("Canvas/PopUps/PopUpMessage"));
}

// The facade outlives the paint screen; a video that ends after the child left it only stores the unlock, and
// the paint screen built next opens its own items.
TEST(RewardedUnlock, AVideoEndingAfterThePaintScreenWentStoresTheUnlockAndTheNextScreenOpensItems) {
  testing_support::TempDir dir;
  AppRun app(dir.str());
  app.Play("wait 0.5\n");
  app.eng->Find("Admanager")->GetComponent<engine::DesktopAdMediation>()->rewardedSeconds = 1.5f;
  app.Play(kToPaletteSeven + "press " + kPalettes + "Palette7\nframes 2\ntapobj " + kShades + "Shade4/Lock\nframes 2\n");
  ASSERT_TRUE(AdsManager::unlockingInProgress);
  ASSERT_TRUE(app.eng->LoadSceneNow("MainScene"));
  {
    engine::LogCapture log;
    app.Play("wait 2\nframes 2\n");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Ads: the unlock is stored; the paint screen is not open"));
  }
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_EQ(app.eng->prefs.GetString("Shades_7"), "0110010110");

  // Back on a fresh paint screen, the next unlock opens there.
  ASSERT_TRUE(app.eng->LoadSceneNow("Gameplay"));
  app.Play(kToPaletteSeven + "press " + kPalettes + "Palette7\nframes 2\n");
  EXPECT_FALSE(app.Active(kShades + "Shade4/Lock"));
  ASSERT_TRUE(app.Active(kShades + "Shade5/Lock"));
  app.Play("tapobj " + kShades + "Shade5/Lock\nwait 2\nframes 2\n");
  EXPECT_FALSE(app.Active(kShades + "Shade5/Lock"));
  EXPECT_TRUE(app.Active(kShades + "Shade5/Selected"));
}
