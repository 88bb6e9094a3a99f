/*
 * Checks how long the engine sleeps after a frame and what keeps it from sleeping at all. A
 * platform with its own clock records the time up to which the engine wants to wait and then jumps
 * there, so idle seconds cost no real time. The tests set up work on a probe component, call
 * Step() and compare the recorded waits, renders and frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Not zero, so that a deadline cannot be mistaken for a duration: a call due in 2 s must give 102,
// not 2.
constexpr double kStart = 100;
// An endless wait: nothing is due, and only input could end it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A window on a clock of its own: a wait for input ends at its time-out, as if no input came.
class WaitingPlatform : public Platform {
public:
  double now = kStart;
  int renders = 0;
  std::vector<double> waits;  // the `until` of each wait

  double Now() const override { return now; }
  void Render(Engine&) override { ++renders; }
  bool WaitForInput(Engine&, double until) override {
    waits.push_back(until);
    // An endless wait leaves the clock alone, as infinity would spoil all later times. The max
    // keeps the clock from running backwards when the deadline has already passed.
    if (std::isfinite(until)) now = std::max(now, until);
    return true;
  }
};

class Probe : public Component {
public:
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onUpdate;
  int calls = 0;

  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
  Routine Sleeper(float seconds) { co_await WaitSeconds{seconds}; }
  // Asks for another frame each time it resumes, so the engine has no idle moment while the
  // routine is active.
  Routine Ticker() {
    for (;;) co_await NextFrame{};
  }
};

struct Idle {
  testing_support::TempDir dir;
  // Owned by the engine through the unique_ptr given to it, so this pointer is valid only while
  // eng lives. It must be declared before eng, whose construction uses it.
  WaitingPlatform* platform;
  Engine eng;
  Probe* probe;

  // The comma expression below first puts the folder into the options and then passes them on.
  explicit Idle(EngineOptions options = {})
      : platform(new WaitingPlatform()),
        eng((options.dataDir = dir.str(), options), std::unique_ptr<Platform>(platform)),
        probe(eng.activeScene().CreateObject("Probe")->AddComponent<Probe>()) {}
};

struct WaitCase {
  std::string name;
  std::function<void(Idle&)> arrange;
  double until;  // NaN: no wait
};

}  // namespace

TEST(Idle, AfterAFrameTheWindowWaitsUntilTheNextThingDueOrNotAtAll) {
  const double none = std::nan("");
  const std::vector<WaitCase> cases = {
      {"nothing going on", [](Idle&) {}, kNever},
      {"delayed call", [](Idle& s) { s.probe->onStart = [](Probe& p) { p.Invoke("Later", 2, [] {}); }; }, kStart + 2},
      {"timed routine", [](Idle& s) { s.probe->StartCoroutine("Sleep", s.probe->Sleeper(3)); }, kStart + 3},
      {"slow time stretches the wait",
       [](Idle& s) {
         // At half speed one second of game time takes two real ones, so the wait ends at 102.
         s.eng.time.timeScale = 0.5f;
         s.probe->onStart = [](Probe& p) { p.Invoke("Later", 1, [] {}); };
       },
       kStart + 2},
      {"wake-up asked in Update", [](Idle& s) { s.probe->onUpdate = [](Probe& p) { p.engine().WakeIn(0.5); }; },
       kStart + 0.5},
      {"frame asked in Update", [](Idle& s) { s.probe->onUpdate = [](Probe& p) { p.engine().RequestFrame(); }; },
       none},
      {"routine every frame", [](Idle& s) { s.probe->StartCoroutine("Tick", s.probe->Ticker()); }, none},
      {"routine of an inactive object",
       [](Idle& s) {
         // The routine would ask for every frame, but it rests while its object is inactive and
         // must not hold up the wait.
         s.probe->StartCoroutine("Tick", s.probe->Ticker());
         s.probe->gameObject()->SetActive(false);
       },
       kNever},
      {"pointer held", [](Idle& s) { s.eng.input.QueuePointerDown({10, 10}); }, none},
      {"scene loaded at the end of the frame, not yet started or drawn",
       [](Idle& s) {
         s.eng.sceneManager.Register("Next", [](Scene&) {});
         s.probe->onUpdate = [](Probe& p) { p.engine().sceneManager.LoadScene("Next"); };
       },
       none},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Idle s;
    c.arrange(s);
    ASSERT_TRUE(s.eng.Step());
    if (std::isnan(c.until)) {
      EXPECT_TRUE(s.platform->waits.empty());
    } else {
      ASSERT_EQ(s.platform->waits.size(), 1u);
      // Infinity is compared exactly, since the difference of two infinities is NaN and no
      // tolerance applies to it.
      if (std::isinf(c.until))
        EXPECT_EQ(s.platform->waits[0], c.until);
      else
        EXPECT_NEAR(s.platform->waits[0], c.until, 1e-4);
    }
    EXPECT_EQ(s.platform->renders, 1);
  }
}

TEST(Idle, TenIdleSecondsTakeAFrameForEachTimedThingAndKeepTheClock) {
  Idle s;
  std::vector<double> calledAt;
  s.probe->onStart = [&](Probe& p) {
    p.InvokeRepeating("Tick", 1, 1, [&] { calledAt.push_back(p.engine().time.time); });
  };
  // The limit of 1000 steps only matters when the calls fail to come; 11 steps should do.
  for (int step = 0; step < 1000 && calledAt.size() < 10; ++step) ASSERT_TRUE(s.eng.Step());
  ASSERT_EQ(calledAt.size(), 10u);
  // One frame to start and one per call, not 600; each call on time by the clock.
  EXPECT_EQ(s.eng.time.frameCount, 11);
  EXPECT_EQ(s.platform->renders, 11);
  // The first frame already stands at 1/60 s when Start asks for the calls, so they fall due at
  // about 1.017 s, 2.017 s and so on up to 10.017 s.
  EXPECT_NEAR(calledAt.front(), 1 + 1 / 60.0, 1e-3);
  EXPECT_NEAR(calledAt.back(), 10 + 1 / 60.0, 1e-3);
  // An animation that starts in the frame after a wait moves by one frame, not by the second waited.
  EXPECT_LE(s.eng.time.deltaTime, 1.0f / 60.0f + 1e-6f);
}

TEST(Idle, FixedFrameTimeFrameCountsAndScriptsNeverWait) {
  std::vector<std::pair<std::string, EngineOptions>> cases = {
      {"headless", EngineOptions{.headless = true}},
      {"fixed frame time", EngineOptions{.fixedDeltaTime = 0.02}},
      {"frame count", EngineOptions{.frames = 100}},
      {"script", EngineOptions{.scriptFile = "steps.txt"}},
  };
  for (auto& [name, options] : cases) {
    SCOPED_TRACE(name);
    Idle s(options);
    // The probe has no work, which is just the state in which the default options lead to an
    // endless wait, so the option under test alone must prevent it.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.eng.Step());
    EXPECT_TRUE(s.platform->waits.empty());
    EXPECT_EQ(s.eng.time.frameCount, 5);
  }
}
