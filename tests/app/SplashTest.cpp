/*
 * Times the splash screen: the bar fills with frame time, then the scene changes once the content
 * is ready, after a five-second wait, or without waiting when nothing is wired to ask. The runs
 * use a fixed frame time, so moments are checked as frame counts, with some slack for rounding.
 * Tests set `ready` before or between frames to choose when the wait ends.
 */
#include <gtest/gtest.h>

#include "app/SplashScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

struct SplashRun {
  testing_support::TempDir dir;
  engine::Engine eng;
  SplashScene* splash = nullptr;
  engine::Text* label = nullptr;
  bool ready = false;

  explicit SplashRun(int loadSpeed, bool wired = true, double frameTime = 0.1)
      : eng(engine::EngineOptions{.headless = true, .fixedDeltaTime = frameTime, .dataDir = dir.str()}) {
    eng.sceneManager.Register("Next", [](engine::Scene&) {});
    engine::GameObject* g = eng.activeScene().CreateObject("Splash");
    splash = g->AddComponent<SplashScene>();
    splash->SceneToLoad = "Next";
    splash->LoadSpeed = loadSpeed;
    splash->Circle = eng.activeScene().CreateObject("Circle", g->transform())->AddComponent<engine::Slider>();
    label = eng.activeScene().CreateObject("Label", g->transform())->AddComponent<engine::Text>();
    splash->LoadingText = label;
    // Captures this, so a call sees the current value of ready, and the run must stay at one
    // address.
    if (wired) splash->contentReady = [this] { return ready; };
  }
  // Frames until the scene changed; -1 when it did not within the limit.
  int FramesUntilNext(int limit) {
    for (int i = 1; i <= limit; ++i) {
      eng.Frame();
      if (eng.activeScene().name() == "Next") return i;
    }
    return -1;
  }
};

}  // namespace

TEST(Splash, LabelRoundsHalvesToEven) {
  // 0.125 gives 12.5, which goes down to 12, and 0.135 gives 13.5, which goes up to 14: both to
  // the even neighbour. Progress above 1 isn't clamped.
  struct Case {
    float progress;
    const char* label;
  } cases[] = {{0, "Loading 0 %"}, {0.125f, "Loading 12 %"}, {0.135f, "Loading 14 %"}, {0.37f, "Loading 37 %"},
               {1.01f, "Loading 101 %"}};
  for (const Case& c : cases) EXPECT_EQ(SplashScene::LabelFor(c.progress), c.label) << c.progress;
}

TEST(Splash, LeavesOnTheFirstFullFrameWhenTheListIsThere) {
  SplashRun s(1);
  s.ready = true;
  // 0.1 s frames: the bar fills at frame 10 (or 11 through rounding), the scene changes a frame later.
  const int frames = s.FramesUntilNext(40);
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 12);
}

TEST(Splash, LabelCanPassAHundredAndStaysWhileWaiting) {
  SplashRun s(1, true, 0.15);
  // Seven frames of 0.15 s come to 1.05: the label shows it as it is, the slider stops at 1.
  for (int i = 0; i < 7; ++i) s.eng.Frame();
  EXPECT_EQ(s.label->text, "Loading 105 %");
  EXPECT_FLOAT_EQ(s.splash->Circle->value(), 1);
  for (int i = 0; i < 5; ++i) s.eng.Frame();
  EXPECT_EQ(s.label->text, "Loading 105 %");
}

TEST(Splash, ThreeWaysOut) {
  {
    SCOPED_TRACE("the list failed or loaded while the bar filled");
    SplashRun s(1);
    // 2 s in all: one to fill the bar and one of waiting, well short of the five-second limit.
    for (int i = 0; i < 20; ++i) s.eng.Frame();
    EXPECT_NE(s.eng.activeScene().name(), "Next") << "waiting with a full bar";
    s.ready = true;
    EXPECT_EQ(s.FramesUntilNext(2), 1);
  }
  {
    SCOPED_TRACE("the list never settles: five seconds after the bar filled");
    SplashRun s(1);
    engine::LogCapture log;
    const int frames = s.FramesUntilNext(200);
    // 10 or 11 frames to fill, 50 for the five seconds, and slack for the scene change and
    // rounding.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(log.Count("going on without it"), 1);
  }
  {
    SCOPED_TRACE("unwired: warns once and does not wait");
    SplashRun s(1, false);
    engine::LogCapture log;
    EXPECT_LE(s.FramesUntilNext(40), 12);
    EXPECT_EQ(log.Count("contentReady is not wired"), 1);
  }
}

TEST(Splash, ALoadSpeedOfZeroOrLessFillsAtTheDefaultPace) {
  for (int speed : {0, -2}) {
    SplashRun s(speed);
    s.ready = true;
    engine::LogCapture log;
    const int frames = s.FramesUntilNext(100);
    // The default pace fills the bar in about 3 s, 30 frames, and the scene changes a frame later.
    EXPECT_GE(frames, 31) << speed;
    EXPECT_LE(frames, 32) << speed;
    EXPECT_EQ(log.Count("would never fill the bar"), 1);
  }
}
