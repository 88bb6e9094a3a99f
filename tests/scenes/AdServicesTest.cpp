/*
 * Runs the ad services in a headless engine, stepping frames by hand until the manager reports its
 * data or a time limit passes. A test calls Start once, which builds the engine and adds the
 * services, and then reads the manager's results and the mediation component on the same object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ads/Admanager.h"
#include "engine/bridge/DesktopAdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/AdServices.h"
#include "support/TempDir.h"

namespace {

struct AdServicesTest : ::testing::Test {
  // Declared before the engine, so the folder outlives it on destruction.
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;

  // The static pointer would otherwise still name a manager from an earlier test's engine.
  void SetUp() override { Admanager::instance = nullptr; }

  Admanager* Start(const std::string& settingsFile = "") {
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{
        .headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str(), .settingsFile = settingsFile});
    return scenes::AddAdServices(*eng);
  }
  bool RunUntil(const std::function<bool()>& condition) {
    // The limit is five seconds of real time, whereas each frame advances engine time by 0.1 s.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      eng->Frame();
      // Tested after the frame, so at least one frame runs even if the condition already held.
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

}  // namespace

TEST_F(AdServicesTest, OfflineDefaultsTurnAdsOnAndLoadTheShippedList) {
  Admanager* manager = Start();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->DataLoaded && manager->res.ShowAds; }));
  EXPECT_FLOAT_EQ(manager->res.AdsFrequency, 30);
  EXPECT_TRUE(manager->res.ShowAppAd);
  ASSERT_EQ(manager->allGames.size(), 3u);
  for (const Game& game : manager->allGames) {
    SCOPED_TRACE(game.Name);
    ASSERT_NE(game.Icon, nullptr);
    EXPECT_EQ(game.Icon->texture->width(), 128);
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(game.GameUrl.rfind("https://", 0), 0u);
  }
  auto* mediation = eng->Find("Admanager")->GetComponent<engine::DesktopAdMediation>();
  ASSERT_NE(mediation, nullptr);
  EXPECT_TRUE(mediation->IsRewardedVideoReady());
  EXPECT_FALSE(manager->_Country.has_value()) << "no geolocation request by default";
  EXPECT_EQ(scenes::AddAdServices(*eng), manager) << "one set of services";
}

TEST_F(AdServicesTest, SettingsCanSwitchAdsOff) {
  const std::string path = dir.str() + "/settings.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine starts.
  std::ofstream(path) << R"({"adsEnabled":false})";
  Admanager* manager = Start(path);
  ASSERT_TRUE(RunUntil([&] { return manager->DataLoaded; }));
  // One more frame after loading gives a late switch-on the chance to show before the flag is
  // checked.
  eng->Frame();
  EXPECT_FALSE(manager->res.ShowAds);
  auto* mediation = eng->Find("Admanager")->GetComponent<engine::DesktopAdMediation>();
  EXPECT_FALSE(mediation->IsRewardedVideoReady()) << "the networks are never started";
}
