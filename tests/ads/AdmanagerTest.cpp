/*
 * Tests the ad manager against a local reply server, a fake mediation layer and a fake platform
 * bridge, all supplied by the fixture. Some tests serve a configuration and wait in RunUntil for
 * the requests to finish; the others take an offline manager with a given pause and edit its
 * fields directly. Time is counted in frames of 0.1 s, so pauses and retries are checked by
 * running an exact number of frames. The evidence is mostly the fake's call list, whose strings
 * name the network and, for banners, the position.
 */
#include <gtest/gtest.h>

#include "ads/Admanager.h"
#include "engine/core/Log.h"
#include "ads/AdsFixture.h"

using adstest::AdsFixture;
using adstest::Reply;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Gives every field a distinct short value, so a key read into the wrong field shows up. The last
// key is one the manager does not know and must not upset the parsing.
const char* kConfig = R"({"Admob_AppID":"app","Admob_Banner":"ab","Admob_Interstitial":"ai","Admob_RewardVideo":"ar",
  "Applovin_SdkKey":"lk","Applovin_Banner":"lb","Applovin_Interstitial":"li","Applovin_RewardVideo":"lr",
  "UnityAdGameID":"ug","UnityAdBanner":"ub","UnityAdInterstitial":"ui","UnityAdReward":"ur",
  "IronSource_AppKey":"ik","IronSource_Banner":"ib","IronSource_Interstitial":"ii","IronSource_RewardVideo":"ir",
  "AdsFrequency":30,"Countries":"US,GB","PrivacyLink":"https://example.org/privacy",
  "ShowAds":true,"ShowAppAd":true,"isBannerOn":true,"unknownKey":[1,2]})";

struct AdmanagerTest : AdsFixture {};

}  // namespace

TEST_F(AdmanagerTest, StartUpChainReadsEveryKeyAndStartsTheNetworksAsAChildrensApp) {
  Serve("/config", {200, kConfig});
  Serve("/json/?fields=61439", {200, R"({"status":"success","country":"United Kingdom","countryCode":"GB"})"});
  Admanager* manager = MakeManager();
  EXPECT_EQ(Admanager::instance, manager);
  EXPECT_EQ(bridge.permissions, std::vector<std::string>{"android.permission.CAMERA"});
  // The country is the last link of the chain, so once it has a value the configuration and the
  // network start can be checked too.
  ASSERT_TRUE(RunUntil([&] { return manager->_Country.has_value(); }));

  EXPECT_EQ(*manager->_Country, "GB");
  const GameData& d = manager->res;
  EXPECT_EQ(d.Admob_AppID, "app");
  EXPECT_EQ(d.IronSource_RewardVideo, "ir");
  EXPECT_EQ(d.UnityAdReward, "ur");
  EXPECT_FLOAT_EQ(d.AdsFrequency, 30);
  EXPECT_EQ(d.Countries, "US,GB");
  EXPECT_EQ(d.PrivacyLink, "https://example.org/privacy");
  EXPECT_TRUE(d.ShowAds && d.ShowAppAd && d.isBannerOn);
  // Children's treatment and no personalised ads, set before the networks start.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetChildDirected(true)", "SetUserConsent(false)", "Initialize"}));
  EXPECT_TRUE(fake.childDirected);
  EXPECT_FALSE(fake.consent);
  // The order is part of the expectation: the checks below address the networks by position.
  ASSERT_EQ(fake.networks.size(), 4u);
  EXPECT_EQ(fake.networks[0].network, "AdMob");
  EXPECT_EQ(fake.networks[0].interstitialUnit, "ai");
  EXPECT_EQ(fake.networks[1].appKey, "lk");
  EXPECT_EQ(fake.networks[2].rewardedUnit, "ur");
  EXPECT_EQ(fake.networks[3].bannerUnit, "ib");
  // The configuration first, the country after it.
  auto asked = Requested();
  auto config = std::find(asked.begin(), asked.end(), "/config");
  auto country = std::find(asked.begin(), asked.end(), "/json/?fields=61439");
  ASSERT_NE(country, asked.end());
  // If the configuration had never been requested, config would be end(), which lies behind
  // country, so this comparison fails in that case as well.
  EXPECT_LT(config, country);
}

TEST_F(AdmanagerTest, AnUnusableConfigurationLeavesAdsOffAndTheAppRunning) {
  struct Case {
    const char* name;
    Reply reply;
  };
  // Most bodies contain a ShowAds of true, so ads staying off shows that the reply was refused as
  // a whole. The wrong-typed pause is the sharpest case: its ShowAds is valid, yet one bad field
  // rejects everything. The huge body is well-formed JSON with a text of 3 << 20 = 3,145,728
  // characters, so only its size can be the reason.
  const Case cases[] = {
      {"not found", {404, R"({"ShowAds":true})"}},
      {"not JSON", {200, "<html>ShowAds</html>"}},
      {"an array", {200, R"([{"ShowAds":true}])"}},
      {"a switch of the wrong type", {200, R"({"ShowAds":"yes"})"}},
      {"a pause of the wrong type", {200, R"({"ShowAds":true,"AdsFrequency":"30"})"}},
      {"huge", {200, "{\"ShowAds\":true,\"PrivacyLink\":\"" + std::string(3 << 20, 'x') + "\"}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine and a reset fake, because a manager still alive would make the
    // next one discard itself, and old calls would spoil the empty-list checks.
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()});
    fake = engine::FakeAdMediation{};
    Serve("/config", c.reply);
    LogCapture log;
    Admanager* manager = MakeManager();
    ASSERT_TRUE(RunUntil([&] { return log.Count("Ads: the configuration") > 0; }));
    // Another 2 s of frame time, so that a network start arriving late would still be caught.
    Frames(20);
    EXPECT_FALSE(manager->res.ShowAds);
    EXPECT_TRUE(fake.calls.empty()) << "the networks start without identifiers";
    bool called = false;
    manager->ShowInterStitial([&] { called = true; });
    std::vector<bool> rewarded;
    manager->ShowRewardVideo([&](bool done) { rewarded.push_back(done); });
    manager->ShowBanner(1);
    Frames(2);
    // The two requests differ when ads are off: the interstitial drops its callback, while the
    // rewarded video answers false exactly once, so its caller is not left waiting.
    EXPECT_FALSE(called);
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_TRUE(fake.calls.empty());
  }
  // A server that is not there at all.
  eng = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()});
  LogCapture log;
  Admanager* manager = MakeManager([](Admanager& m) { m._GamedataUrl = "http://127.0.0.1:1/config"; });
  ASSERT_TRUE(RunUntil([&] { return log.Count("Ads: the configuration could not be loaded") == 1; }));
  EXPECT_FALSE(manager->res.ShowAds);
}

TEST_F(AdmanagerTest, InterstitialsPauseForThirtySecondsOfFrameTime) {
  Admanager* manager = MakeOfflineManager(30);
  int closed = 0;
  manager->ShowInterStitial([&] { ++closed; });
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 1);
  EXPECT_FALSE(manager->AbleToshow);
  ASSERT_TRUE(fake.CloseInterstitial());
  EXPECT_EQ(closed, 1);
  // The pause runs from the showing: 299 frames of 0.1 s are not enough, the 300th is.
  for (int frame = 1; frame < 300; ++frame) {
    Frame();
    manager->ShowInterStitial([&] { ++closed; });
    // ASSERT rather than EXPECT, so a pause that ends early stops at the first wrong frame and
    // names it.
    ASSERT_EQ(fake.Count("ShowInterstitial(Mediation)"), 1) << "frame " << frame;
  }
  EXPECT_EQ(closed, 1) << "a refused request does not call back";
  Frame();
  EXPECT_TRUE(manager->AbleToshow);
  manager->ShowInterStitial([&] { ++closed; });
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 2);
}

TEST_F(AdmanagerTest, InterstitialNotReadyCallsBackAtOnceAndStartsNoPause) {
  Admanager* manager = MakeOfflineManager(30);
  fake.interstitialReady = false;
  bool called = false;
  manager->ShowInterStitial([&] { called = true; });
  EXPECT_TRUE(called);
  // Only an ad that was really shown starts the pause; otherwise a failed request would block the
  // next 30 s for nothing.
  EXPECT_TRUE(manager->AbleToshow);
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 0);
}

TEST_F(AdmanagerTest, RewardedVideoIsShownDuringThePauseAndRestartsIt) {
  Admanager* manager = MakeOfflineManager(30);
  manager->ShowInterStitial({});
  fake.CloseInterstitial();
  Frames(100);  // 10 s into the pause
  std::vector<bool> results;
  manager->ShowRewardVideo([&](bool done) { results.push_back(done); });
  EXPECT_EQ(fake.Count("ShowRewardedVideo(Mediation)"), 1);
  // Without a restart about 20 s would be left here. The restart also decides the check after the
  // next 250 frames: 25 s have passed since the video, so 5 s remain, while a pause counted from
  // the interstitial would be over.
  EXPECT_FLOAT_EQ(manager->_timeToShowInter, 30);
  fake.FinishRewardedVideo(true);
  EXPECT_EQ(results, std::vector<bool>{true});
  Frames(250);  // 35 s after the interstitial, 25 s after the video
  EXPECT_FALSE(manager->AbleToshow);

  // A video that is not ready and ads being switched off both answer false at once, and neither
  // reaches the network, so the count of shown videos stays at 1.
  fake.rewardedReady = false;
  manager->ShowRewardVideo([&](bool done) { results.push_back(done); });
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  manager->res.ShowAds = false;
  fake.rewardedReady = true;
  manager->ShowRewardVideo([&](bool done) { results.push_back(done); });
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(fake.Count("ShowRewardedVideo(Mediation)"), 1);
}

TEST_F(AdmanagerTest, AdMobOnlyForListedCountriesInstalledFromGooglePlay) {
  struct Case {
    const char* countries;
    std::optional<std::string> country;
    const char* installer;
    bool admob;
  };
  const Case cases[] = {
      {"US,GB", "GB", "com.android.vending", true},
      {"US,GB", "GB", "com.google.android.feedback", true},
      {"US,GB", "GB", "org.example.otherstore", false},
      {"US,GB", "GB", "", false},
      {"US,GB", "FR", "com.android.vending", false},
      {"AUS", "US", "com.android.vending", true},  // substring test
      {"US,GB", std::nullopt, "com.android.vending", false},
      {"US,GB", "", "com.android.vending", false},  // an empty code is no country
      {"US,GB", "error : could not connect", "com.android.vending", false},
  };
  // A pause of 0 lets every case show its own interstitial; the single frame at the end of the
  // loop lets that pause run out before the next case.
  Admanager* manager = MakeOfflineManager(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.countries) + " / " + c.country.value_or("(none)") + " / " + c.installer);
    manager->res.Countries = c.countries;
    manager->_Country = c.country;
    bridge.installer = c.installer;
    EXPECT_EQ(manager->IsAbleToShowAdmob(), c.admob);
    fake.calls.clear();
    manager->ShowInterStitial({});
    fake.CloseInterstitial();
    // Comparing the whole list, not just a count, also proves that the other route was not tried.
    std::vector<std::string> expected{c.admob ? "ShowInterstitial(AdMob)" : "ShowInterstitial(Mediation)"};
    EXPECT_EQ(fake.calls, expected);
    Frame();
  }
}

TEST_F(AdmanagerTest, FailedCountryRequestKeepsTheMediationOrder) {
  Serve("/config", {200, kConfig});
  Serve("/json/?fields=61439", {500, "oops"});
  // The installer is one that allows AdMob, so only the failed country request can be the reason
  // for the refusal below.
  bridge.installer = "com.android.vending";
  Admanager* manager = MakeManager();
  ASSERT_TRUE(RunUntil([&] { return manager->_Country.has_value(); }));
  // A failed request still gives _Country a value, an error text, which is why the wait above
  // ends. Searching backwards from position 0 can match only at the start, so this is a prefix
  // test.
  EXPECT_EQ(manager->_Country->rfind("error : ", 0), 0u) << *manager->_Country;
  EXPECT_FALSE(manager->IsAbleToShowAdmob());
}

TEST_F(AdmanagerTest, NoGeolocationHostSendsNoCountryRequest) {
  Serve("/config", {200, kConfig});
  Admanager* manager = MakeManager([](Admanager& m) { m.geolocationHost.clear(); });
  ASSERT_TRUE(RunUntil([&] { return fake.Count("Initialize") == 1; }));
  // The country request would follow the configuration, so 3 s more are run before its absence is
  // checked.
  Frames(30);
  EXPECT_FALSE(manager->_Country.has_value());
  for (const std::string& path : Requested()) EXPECT_EQ(path.find("/json/"), std::string::npos) << path;
}

TEST_F(AdmanagerTest, BannerRoutineRetriesEveryFiveAndAHalfSeconds) {
  Admanager* manager = MakeOfflineManager(0);
  // Index 2 shows nothing, but the routine keeps testing.
  manager->ShowBanner(2);
  // 12 s cover two waits of 5.5 s, so the routine has come round again by the time it is checked.
  Frames(120);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Top)") + fake.Count("ShowBanner(Mediation,Bottom)"), 0);
  EXPECT_TRUE(manager->IsCoroutineRunning(Admanager::kBannerRoutine));

  // A banner that does not fill is asked for again after 5.5 s, and the routine ends once one is on screen.
  fake.bannerFills = false;
  manager->ShowBanner(1);
  Frames(2);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Bottom)"), 1);
  // 52 frames, or 5.2 s, since the request: still short of 5.5 s. The next ten frames bring it to
  // 6.2 s, past the first retry.
  Frames(50);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Bottom)"), 1);
  Frames(10);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Bottom)"), 2);
  fake.bannerFills = true;
  // 118 frames in all, or 11.8 s, which is past the second retry at 11 s. This one fills.
  Frames(56);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Bottom)"), 3);
  EXPECT_TRUE(fake.bannerOnScreen);
  // The routine notices the banner only when it next wakes, at about 16.5 s, so it needs these
  // further 6 s to end. The unchanged count then shows that it did not ask again.
  Frames(60);
  EXPECT_FALSE(manager->IsCoroutineRunning(Admanager::kBannerRoutine));
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Bottom)"), 3);

  manager->HideBanner();
  EXPECT_EQ(fake.Count("HideBanner"), 1);
  manager->res.isBannerOn = false;
  manager->ShowBanner(0);
  // 6 s, longer than one retry wait, so a request that was merely delayed would show up too.
  Frames(60);
  EXPECT_EQ(fake.Count("ShowBanner(Mediation,Top)"), 0);
}

TEST_F(AdmanagerTest, ToastGoesThroughTheBridgeAndASecondManagerIsDiscarded) {
  Admanager* manager = MakeOfflineManager();
  manager->ShowAndroidToastMessage("Saved!");
  EXPECT_EQ(bridge.toasts, std::vector<std::string>{"Saved!"});

  LogCapture log;
  engine::GameObject* second = eng->activeScene().CreateObject("Admanager2");
  second->AddComponent<Admanager>();
  Frames(2);
  EXPECT_EQ(Admanager::instance, manager);
  // The whole object of the second manager is gone, not just its component.
  EXPECT_EQ(eng->Find("Admanager2"), nullptr);
  EXPECT_EQ(bridge.permissions.size(), 1u) << "the discarded one asks for nothing";
  // The survivor lives on across a scene load.
  eng->sceneManager.Register("Other", [](engine::Scene&) {});
  ASSERT_TRUE(eng->LoadSceneNow("Other"));
  EXPECT_EQ(Admanager::instance, manager);
  EXPECT_NE(eng->Find("Admanager"), nullptr);
}
