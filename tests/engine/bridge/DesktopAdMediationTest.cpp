/*
 * Tests the desktop versions of ads and platform services, whose ads and toasts are objects in the
 * scene, and a fake mediation that records its calls. The fixture steps a headless engine by 0.1 s
 * a frame, so countdowns are measured in frames, and taps travel through the input queue. Ads are
 * opened with a callback, and the tests check when it runs and what it is told, whether the ad
 * runs out, is closed early or cannot be shown. A rewarded video reports true only after its full
 * length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/bridge/DesktopAdMediation.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/bridge/FakeAdMediation.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct MediationFixture : ::testing::Test {
  // The order of these members matters: the engine needs the folder, the ad object needs the
  // engine, and the component needs the ad object.
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()}};
  GameObject* ads = eng.activeScene().CreateObject("Ads");
  DesktopAdMediation* mediation = ads->AddComponent<DesktopAdMediation>();
  std::vector<bool> results;

  void SetUp() override { mediation->Initialize({{"AdMob", "app", "b", "i", "r"}}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame();
  }
  void ShowVideo() {
    // A failed ASSERT leaves only this helper, so the calling test would go on without an open
    // video.
    ASSERT_TRUE(mediation->IsRewardedVideoReady());
    mediation->ShowRewardedVideo(AdNetwork::Mediation, [this](bool done) { results.push_back(done); });
  }
  // Needs an open ad, because adPanel() is null once the ad has gone.
  std::string Title() const {
    return mediation->adPanel()->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text;
  }
  // A tap through the event system at a screen point (one pixel is one world unit without a camera).
  void Tap(Vector2 at) {
    // Press and release fall in separate frames, so a tap also moves the time on by 0.2 s.
    eng.input.QueuePointerDown(at);
    eng.Frame();
    eng.input.QueuePointerUp(at);
    eng.Frame();
  }
  Vector2 CloseButtonOnScreen() const {
    return mediation->adPanel()->transform()->Find("CloseButton")->position().xy();
  }
};

}  // namespace

TEST_F(MediationFixture, RewardedVideoCountsDownAndCompletes) {
  mediation->rewardedSeconds = 3;
  ShowVideo();
  ASSERT_NE(mediation->adPanel(), nullptr);
  EXPECT_EQ(mediation->adPanel()->name, "RewardedVideo");
  EXPECT_EQ(Title(), "Video ends in 3");
  EXPECT_FALSE(mediation->IsRewardedVideoReady());  // one ad at a time
  EXPECT_FALSE(mediation->IsInterstitialReady());
  // Twelve frames take 1.2 s off the 3 s, and the 1.8 s left show as 2. Eighteen more bring the
  // total to 3.0 s, when the callback runs and the panel goes.
  Frames(12);
  EXPECT_EQ(Title(), "Video ends in 2");
  EXPECT_TRUE(results.empty());
  Frames(18);  // 3.0 s
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(mediation->adPanel(), nullptr);
  EXPECT_EQ(eng.Find("Ads/RewardedVideo"), nullptr);  // gone at the end of that frame
  // A further second would expose a callback that runs twice.
  Frames(10);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(mediation->IsRewardedVideoReady());
}

TEST_F(MediationFixture, RewardedVideoClosedEarlyGivesNoReward) {
  ShowVideo();
  Frames(10);
  Tap(CloseButtonOnScreen());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(mediation->adPanel(), nullptr);
  // Over 7 s have now passed since the video opened, longer than its default length, so a
  // countdown left running would add a second result.
  Frames(60);  // the countdown does not go on
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(MediationFixture, VideoBlocksTheScreenBelow) {
  GameObject* below = eng.activeScene().CreateObject("Below");
  below->SetActive(true);
  // The fixture made the ad object first. Moving this one ahead of it in sibling order puts the ad
  // on top, as the test needs.
  below->transform()->SetAsFirstSibling();
  below->transform()->localPosition = {640, 360, 0};
  below->AddComponent<UIImage>();
  int presses = 0;
  below->AddComponent<Button>()->onClick.AddListener([&] { ++presses; });
  ShowVideo();
  Tap({640, 360});
  EXPECT_EQ(presses, 0);
  // Six seconds let the video run out. The same tap then reaches the button, which proves that the
  // ad stopped the first one and that the point was not simply a miss.
  Frames(60);
  Tap({640, 360});
  EXPECT_EQ(presses, 1);
}

TEST_F(MediationFixture, BackKeyClosesTheAdAsItsCloseButtonDoes) {
  EXPECT_FALSE(mediation->IsAdOnScreen());
  mediation->CloseAdOnBack();  // nothing open: nothing happens
  int closed = 0;
  mediation->ShowInterstitial(AdNetwork::Mediation, [&] { ++closed; });
  EXPECT_TRUE(mediation->IsAdOnScreen());
  // No frame runs before the check, so the callback has to come from inside this call.
  mediation->CloseAdOnBack();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(mediation->IsAdOnScreen());

  ShowVideo();
  EXPECT_TRUE(mediation->IsAdOnScreen());
  Frames(5);
  mediation->CloseAdOnBack();
  EXPECT_EQ(results, std::vector<bool>{false}) << "a video left early gives no reward";
  EXPECT_FALSE(mediation->IsAdOnScreen());
}

// At every shape of the screen both kinds of ad cover all of it and take every tap but those on their close
// button, which lies whole on the screen, at least 80 reference pixels high.
TEST(DesktopAdMediation, AdsCoverEveryScreenShapeWithTheirCloseButtonOnIt) {
  struct Shape {
    int width, height;
  };
  // The ratios run from 0.8 (800 x 1000) to 3 (3000 x 1000), so a panel of one fixed shape would
  // leave part of some screens open. Each combination builds its own engine, so no open ad or
  // count carries over to the next.
  for (const Shape shape : {Shape{1024, 768}, {1280, 720}, {2400, 1080}, {800, 1000}, {3000, 1000}}) {
    for (const bool video : {false, true}) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                   (video ? " video" : " interstitial"));
      testing_support::TempDir dir;
      Engine eng{EngineOptions{.headless = true, .width = shape.width, .height = shape.height, .fixedDeltaTime = 0.1,
                               .dataDir = dir.str()}};
      // The screen under the ad: a button over the whole area the view shows.
      GameObject* below = eng.activeScene().CreateObject("Below");
      below->rectTransform()->Stretch();
      below->AddComponent<UIImage>();
      int presses = 0;
      below->AddComponent<Button>()->onClick.AddListener([&] { ++presses; });
      auto* mediation = eng.activeScene().CreateObject("Ads")->AddComponent<DesktopAdMediation>();
      // An empty list of networks is enough: the ads below are expected to open all the same.
      mediation->Initialize({});
      std::vector<bool> results;
      int closed = 0;
      if (video)
        mediation->ShowRewardedVideo(AdNetwork::Mediation, [&](bool done) { results.push_back(done); });
      else
        mediation->ShowInterstitial(AdNetwork::Mediation, [&] { ++closed; });
      eng.Frame();

      const CameraView view = Camera::MainView(eng);
      auto onScreen = [&](GameObject* g) {
        // Corners 0 and 2 are the bottom-left and top-right ones, which is enough to span an
        // upright rectangle in screen pixels.
        const auto corners = g->rectTransform()->GetWorldCorners();
        const Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      };
      const float w = float(shape.width), h = float(shape.height);
      const Rect panel = onScreen(mediation->adPanel());
      // The panel may reach past the screen but not fall short of it; half a pixel is left for
      // rounding.
      EXPECT_LE(panel.x, 0.5f);
      EXPECT_LE(panel.y, 0.5f);
      EXPECT_GE(panel.x + panel.width, w - 0.5f);
      EXPECT_GE(panel.y + panel.height, h - 0.5f);
      const Rect close = onScreen(mediation->adPanel()->transform()->Find("CloseButton")->gameObject());
      // The panel is measured against the whole window, but the button against the rectangle of
      // the view, so a button in a margin outside the view would fail.
      const Rect shown = view.pixelRect();
      EXPECT_GE(close.x, shown.x);
      EXPECT_GE(close.y, shown.y);
      EXPECT_LE(close.x + close.width, shown.x + shown.width);
      EXPECT_LE(close.y + close.height, shown.y + shown.height);
      // Dividing by the scale turns screen pixels back into reference pixels. At a scale of 0.5, a
      // button 40 screen pixels high would just pass.
      EXPECT_GE(close.width / view.scale(), 80);
      EXPECT_GE(close.height / view.scale(), 80);

      auto tap = [&](Vector2 at) {
        eng.input.QueuePointerDown(at);
        eng.Frame();
        eng.input.QueuePointerUp(at);
        eng.Frame();
      };
      // On a 1280 x 720 screen the first four points are (2, 2), (1277, 360), (640, 717) and (3,
      // 717). The last point of the list lies 10 pixels left of the close button, so a touch area
      // that spills over the button's edge would be noticed.
      for (const Vector2 at : {Vector2{2, 2}, Vector2{w - 3, h / 2}, Vector2{w / 2, h - 3}, Vector2{3, h - 3},
                               Vector2{w / 2, h / 2}, Vector2{close.x - 10, close.y + close.height / 2}})
        tap(at);
      EXPECT_EQ(presses, 0) << "a tap beside the ad reached the screen under it";
      // One frame and six taps of two frames each make 1.3 s. The video must still be open here,
      // or the tap on its close button would prove nothing.
      ASSERT_TRUE(mediation->IsAdOnScreen());
      tap({close.x + close.width / 2, close.y + close.height / 2});
      EXPECT_FALSE(mediation->IsAdOnScreen());
      // A pass uses only one of the two counters, so a sum of 1 means that the ad's callback ran
      // once, whichever kind it was.
      EXPECT_EQ(closed + int(results.size()), 1);
    }
  }
}

TEST_F(MediationFixture, InterstitialWaitsForItsCloseButton) {
  int closed = 0;
  mediation->ShowInterstitial(AdNetwork::AdMob, [&] { ++closed; });
  ASSERT_NE(mediation->adPanel(), nullptr);
  EXPECT_EQ(mediation->adPanel()->name, "Interstitial");
  // Ten seconds change nothing, since an interstitial has no countdown that closes it.
  Frames(100);
  EXPECT_EQ(closed, 0);
  // Presses the button directly, past the event system; the callback has run by the time Press()
  // returns.
  ASSERT_TRUE(eng.Find("Ads/Interstitial/CloseButton")->GetComponent<Button>()->Press());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(mediation->IsInterstitialReady());
}

TEST_F(MediationFixture, AdsThatCannotBeShownAnswerAtOnce) {
  // The callback may be null. This ad stays open for the rest of the test and is what makes the
  // next two requests fail.
  mediation->ShowInterstitial(AdNetwork::Mediation, nullptr);
  int closed = 0;
  LogCapture log;
  mediation->ShowInterstitial(AdNetwork::Mediation, [&] { ++closed; });  // another is open
  mediation->ShowRewardedVideo(AdNetwork::Mediation, [this](bool done) { results.push_back(done); });
  // A refused request still answers, and before the call returns: the interstitial reports itself
  // closed and the video gives no reward. Code that waits for the callback is therefore not left
  // hanging.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Ads: no interstitial ready"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Ads: no rewarded video ready"));

  GameObject* other = eng.activeScene().CreateObject("Other");
  auto* fresh = other->AddComponent<DesktopAdMediation>();
  EXPECT_FALSE(fresh->IsRewardedVideoReady());  // nothing is ready before the package is initialised
}

TEST_F(MediationFixture, BannerShowsAtTopOrBottomAndHides) {
  EXPECT_FALSE(mediation->IsBannerOnScreen());
  mediation->ShowBanner(AdNetwork::AdMob, BannerPosition::Top);
  ASSERT_TRUE(mediation->IsBannerOnScreen());
  float top = mediation->banner()->transform()->position().y;
  // Asking for another position moves the banner without hiding it first.
  mediation->ShowBanner(AdNetwork::AdMob, BannerPosition::Bottom);
  float bottom = mediation->banner()->transform()->position().y;
  // World y grows upwards, so the banner at the top has the larger value.
  EXPECT_GT(top, 600);
  EXPECT_LT(bottom, 100);
  mediation->HideBanner();
  EXPECT_FALSE(mediation->IsBannerOnScreen());
  // Hiding a banner that is already hidden must do no harm.
  mediation->HideBanner();
  EXPECT_FALSE(mediation->IsBannerOnScreen());
}

TEST(FakeAdMediation, RecordsCallsAndLetsTheTestDecide) {
  FakeAdMediation fake;
  fake.Initialize({});
  fake.SetUserConsent(true);
  // Optional, so that no answer yet differs from an answer of false: EXPECT_FALSE(reward) asks
  // whether a value is present, not what it is.
  std::optional<bool> reward;
  int closed = 0;
  fake.ShowRewardedVideo(AdNetwork::AdMob, [&](bool done) { reward = done; });
  EXPECT_TRUE(fake.rewardedOpen());
  EXPECT_FALSE(reward);
  // Nothing ends the fake video by itself; this call hands the chosen result to the callback. A
  // second call finds no open video and returns false.
  EXPECT_TRUE(fake.FinishRewardedVideo(true));
  EXPECT_EQ(reward, true);
  EXPECT_FALSE(fake.FinishRewardedVideo(true));

  fake.interstitialReady = false;
  fake.ShowInterstitial(AdNetwork::Mediation, [&] { ++closed; });
  EXPECT_EQ(closed, 1);  // none ready: the notice comes at once
  fake.interstitialReady = true;
  fake.ShowInterstitial(AdNetwork::Mediation, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(fake.CloseInterstitial());
  EXPECT_EQ(closed, 2);

  fake.ShowBanner(AdNetwork::Mediation, BannerPosition::Bottom);
  EXPECT_TRUE(fake.IsBannerOnScreen());
  fake.HideBanner();
  // The refused interstitial is recorded too, hence two entries for it. Questions such as
  // IsBannerOnScreen() and the test's own controls, such as CloseInterstitial(), leave none.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"Initialize", "SetUserConsent(true)", "ShowRewardedVideo(AdMob)",
                                                  "ShowInterstitial(Mediation)", "ShowInterstitial(Mediation)",
                                                  "ShowBanner(Mediation,Bottom)", "HideBanner"}));
}

TEST(DesktopBridge, InstallerNameToastAndPermission) {
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 0.5, .dataDir = dir.str()}};
  auto* bridge = eng.activeScene().CreateObject("Bridge")->AddComponent<DesktopBridge>();
  // Calls go through the interface, as game code would make them; toastObject() and the installer
  // field need the concrete type.
  PlatformBridge& platform = *bridge;
  EXPECT_EQ(platform.GetInstallerPackageName(), "");
  bridge->installerPackageName = "com.android.vending";
  EXPECT_EQ(platform.GetInstallerPackageName(), "com.android.vending");

  LogCapture log;
  platform.RequestPermission("android.permission.CAMERA");
  platform.ShowToast("Saved!");
  EXPECT_TRUE(log.Has(LogLevel::Info, "Bridge: permission requested: android.permission.CAMERA"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Bridge: toast: Saved!"));
  ASSERT_NE(bridge->toastObject(), nullptr);
  EXPECT_TRUE(bridge->toastObject()->activeSelf());
  EXPECT_EQ(bridge->toastObject()->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text, "Saved!");
  // Frames last 0.5 s, so the first toast is 1 s old when the second comes. Two frames later the
  // toast must still show, and after two more it must be gone. Had the second call not restarted
  // the time, the toast would already be hidden at the first of these checks.
  eng.Frame();
  eng.Frame();
  platform.ShowToast("Again");  // a new toast restarts the time
  eng.Frame();
  eng.Frame();
  EXPECT_TRUE(bridge->toastObject()->activeSelf());
  eng.Frame();
  eng.Frame();
  EXPECT_FALSE(bridge->toastObject()->activeSelf());
  // Found by the interface, as the ad manager looks it up.
  EXPECT_EQ(eng.FindObjectOfType<PlatformBridge>(), &platform);
}
