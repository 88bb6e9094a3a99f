#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Host : public Component {
public:
  std::vector<int> frames;  // frame numbers at which a routine step ran

  Routine Waiter(float seconds) {
    frames.push_back(engine().time.frameCount);
    co_await WaitSeconds{seconds};
    frames.push_back(engine().time.frameCount);
  }
  Routine Ticker() {
    for (;;) {
      frames.push_back(engine().time.frameCount);
      co_await NextFrame{};
    }
  }
  Routine Spawner() {
    frames.push_back(engine().time.frameCount);
    StartCoroutine("Child", Ticker());  // started during the routine phase
    co_return;
  }
};

struct RoutineFixture : ::testing::Test {
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 0.02, .dataDir = dir.str()}};
  Host* host = eng.activeScene().CreateObject("Host")->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame();
  }
};

}  // namespace

TEST_F(RoutineFixture, WaitSecondsCountsFixedFrameTime) {
  host->StartCoroutine("W", host->Waiter(0.1f));
  Frames(10);
  // First step in frame 1; 0.1 s at 0.02 s a frame later is frame 6.
  EXPECT_EQ(host->frames, (std::vector<int>{1, 6}));
}

TEST_F(RoutineFixture, StopByNameEndsOnlyThatRoutine) {
  host->StartCoroutine("A", host->Ticker());
  host->StartCoroutine("B", host->Waiter(1.0f));
  Frames(2);
  host->StopCoroutine("A");
  EXPECT_FALSE(host->IsCoroutineRunning("A"));
  EXPECT_TRUE(host->IsCoroutineRunning("B"));
  size_t before = host->frames.size();
  Frames(3);
  EXPECT_EQ(host->frames.size(), before);
}

TEST_F(RoutineFixture, RoutinesEndWithTheirComponent) {
  host->StartCoroutine("A", host->Ticker());
  Frames(2);
  eng.Destroy(host->gameObject());
  eng.Frame();
  Frames(3);  // a resumed routine would touch freed memory (caught under the sanitizer)
  SUCCEED();
}

TEST_F(RoutineFixture, RoutineStartedDuringTheRoutinePhaseRunsNextFrame) {
  host->StartCoroutine("S", host->Spawner());
  Frames(3);
  // Spawner in frame 1; its child first runs in frame 2.
  EXPECT_EQ(host->frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineFixture, DelayedCallsRunOnceAndCanBeCancelled) {
  int a = 0, b = 0;
  host->Invoke("DrawIsIntended", 0.05f, [&a] { ++a; });
  host->Invoke("Other", 0.05f, [&b] { ++b; });
  host->CancelInvoke("Other");
  EXPECT_TRUE(host->IsInvoking("DrawIsIntended"));
  Frames(2);
  EXPECT_EQ(a, 0);
  Frames(1);  // 0.06 s
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(host->IsInvoking("DrawIsIntended"));
  Frames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}
