/*
 * Steps animators by a fixed frame time and checks when clip events fire, what tracks write and
 * when states change. A Play or a bool set before a frame takes effect in it: the change of state
 * comes first, then the clip advances, so n frames after its start a clip stands at n × dt. Events
 * reach their handlers by name on the animator's object, and a handler may itself play another
 * state. A finished clip writes no more, and the engine may then idle unless a transition that
 * holds still waits for its exit time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Records the frame of every named event it receives.
class EventLog : public Component {
public:
  std::vector<std::pair<std::string, int>> calls;
  void Listen(const std::string& name) {
    RegisterMessage(name, [this, name] { calls.push_back({name, engine().time.frameCount}); });
  }
  std::vector<int> FramesOf(const std::string& name) const {
    std::vector<int> frames;
    for (const auto& [n, f] : calls)
      if (n == name) frames.push_back(f);
    return frames;
  }
};

struct AnimatorScene {
  testing_support::TempDir dir;
  Engine eng;
  GameObject* object;
  Animator* animator;
  EventLog* log;

  explicit AnimatorScene(double dt)
      : eng(EngineOptions{.headless = true, .fixedDeltaTime = dt, .dataDir = dir.str()}) {
    object = eng.activeScene().CreateObject("Transition");
    animator = object->AddComponent<Animator>();
    log = object->AddComponent<EventLog>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame();
  }
};

// Idle is added first and is the starting state, so the clip runs when a test plays "Run"; that is
// the state's name, whatever the clip is called.
std::shared_ptr<AnimatorController> SingleState(std::shared_ptr<AnimationClip> clip) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle").AddState("Run", std::move(clip));
  return controller;
}

}  // namespace

TEST(AnimatorEvents, FireOnceInTheFirstFrameThatReachesTheirTime) {
  struct Case {
    const char* name;
    double dt;
    float eventTime;
    float clipLength;
    int expectedFrame;
  };
  // Frame n stands at n × dt, and the event goes to the first frame at or past its time: 0.25 s at
  // 0.1 s a frame is not reached at 0.2 and fires at 0.3, frame 3. In the last case one frame
  // jumps over the event and the clip's end together, and the event must still fire.
  const Case cases[] = {
      {"exact multiple of the frame time", 1.0 / 60, 0.5f, 1.0f, 30},
      {"overshot by a frame", 0.1, 0.25f, 1.0f, 3},
      {"at the clip start", 0.1, 0.0f, 1.0f, 1},
      {"at the clip end", 0.1, 1.0f, 1.0f, 10},
      {"frame longer than the clip", 0.5, 0.1f, 0.2f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatorScene s(c.dt);
    auto clip = std::make_shared<AnimationClip>("Run");
    clip->SetLength(c.clipLength).Event(c.eventTime, "LoadScene");
    s.animator->controller = SingleState(clip);
    s.log->Listen("LoadScene");
    s.animator->Play("Run");
    // Runs about three clip lengths and five frames more, so a second firing would show up as an
    // extra entry.
    s.Frames(static_cast<int>(3 * c.clipLength / c.dt) + 5);
    EXPECT_EQ(s.log->FramesOf("LoadScene"), std::vector<int>{c.expectedFrame});
  }
}

TEST(AnimatorEvents, LoopingClipFiresOncePerPass) {
  AnimatorScene s(0.1);
  auto clip = std::make_shared<AnimationClip>("Spin");
  clip->loop = true;
  clip->SetLength(0.5f).Event(0.25f, "Tick");
  s.animator->controller = SingleState(clip);
  s.log->Listen("Tick");
  s.animator->Play("Run");
  s.Frames(20);
  // Passes start at 0, 0.5, 1 and 1.5 s, so the event is due at 0.25, 0.75, 1.25 and 1.75 s, each
  // reached half a frame later.
  EXPECT_EQ(s.log->FramesOf("Tick"), (std::vector<int>{3, 8, 13, 18}));
}

TEST(AnimatorEvents, HandlerThatPlaysAnotherStateEndsThePass) {
  // The category transition: its event loads the pictures and returns the overlay to "Default".
  AnimatorScene s(0.1);
  auto clip = std::make_shared<AnimationClip>("LoadCategory");
  // At 0.1 s a frame the first event fires in frame 2, before Late is due in frame 3, so leaving
  // the state has to drop the events still to come.
  clip->SetLength(1).Event(0.2f, "LoadCategory").Event(0.25f, "Late");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Default").AddState("LoadCategory", clip);
  s.animator->controller = controller;
  s.log->Listen("Late");
  s.log->RegisterMessage("LoadCategory", [&] { s.animator->Play("Default"); });
  s.animator->Play("LoadCategory");
  // With a frame of 0.3 s both events fall into the same frame; the second must not fire.
  AnimatorScene big(0.3);
  big.animator->controller = controller;
  big.log->Listen("Late");
  big.log->RegisterMessage("LoadCategory", [&] { big.animator->Play("Default"); });
  big.animator->Play("LoadCategory");
  s.Frames(15);
  big.Frames(5);
  EXPECT_TRUE(s.log->FramesOf("Late").empty());
  EXPECT_TRUE(big.log->FramesOf("Late").empty());
  EXPECT_EQ(s.animator->currentStateName(), "Default");
  EXPECT_EQ(big.animator->currentStateName(), "Default");
}

TEST(AnimatorEvents, EventWithoutReceiverIsLogged) {
  AnimatorScene s(0.1);
  auto clip = std::make_shared<AnimationClip>();
  // The EventLog on the object listens to nothing here, so no handler takes the event.
  clip->Event(0.1f, "Missing");
  s.animator->controller = SingleState(clip);
  LogCapture capture;
  s.animator->Play("Run");
  s.Frames(3);
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "Animator: event 'Missing' has no receiver on 'Transition'"));
}

TEST(Animator, UnknownStateIsLoggedAndIgnored) {
  AnimatorScene s(0.1);
  auto clip = std::make_shared<AnimationClip>();
  clip->Tween("", AnimProperty::LocalPosition, {0, 0, 0}, {10, 0, 0}, 1);
  s.animator->controller = SingleState(clip);
  s.animator->Play("Run");
  s.Frames(5);
  LogCapture capture;
  s.animator->Play("ShowStickers");
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "Animator: unknown state 'ShowStickers' on 'Transition'"));
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Run");
  // Six frames of 0.1 s at 10 units a second: Run went on from where it was. A restart would give
  // 1.
  EXPECT_NEAR(s.object->transform()->localPosition.x, 6, 1e-4);
}

TEST(Animator, TracksWritePositionScaleRotationAndAlphaWithEasing) {
  AnimatorScene s(0.25);
  GameObject* child = s.object->CreateChild("Body");
  auto* image = child->AddComponent<UIImage>();
  auto* group = s.object->AddComponent<CanvasGroup>();
  auto clip = std::make_shared<AnimationClip>();
  // An empty path means the animator's own object, "Body" its child. Alpha tracks carry their
  // value in the first component. The last track names an object that doesn't exist and must not
  // disturb the others.
  clip->Tween("", AnimProperty::LocalPosition, {0, 0, 0}, {100, -40, 0}, 1)
      .Tween("Body", AnimProperty::LocalScale, {0, 0, 1}, {2, 2, 1}, 1, Ease::OutQuad)
      .Tween("Body", AnimProperty::LocalEulerAngles, {0, 0, 0}, {0, 0, 90}, 1)
      .Tween("Body", AnimProperty::GraphicAlpha, {1, 0, 0}, {0, 0, 0}, 1)
      .Key("", AnimProperty::CanvasGroupAlpha, 0, {0, 0, 0})
      .Key("", AnimProperty::CanvasGroupAlpha, 0.5f, {1, 0, 0}, Ease::Step)
      .Key("Missing/Path", AnimProperty::LocalScale, 0, {5, 5, 5});
  s.animator->controller = SingleState(clip);
  s.animator->Play("Run");
  s.Frames(2);  // t = 0.5
  EXPECT_NEAR(s.object->transform()->localPosition.x, 50, 1e-4);
  EXPECT_NEAR(s.object->transform()->localPosition.y, -20, 1e-4);
  EXPECT_NEAR(child->transform()->localScale.x, 1.5, 1e-4);  // out-quad at half time: 3/4 of the way
  EXPECT_NEAR(child->transform()->localRotation.EulerZ(), 45, 1e-3);
  EXPECT_NEAR(image->color.a, 0.5, 1e-4);
  EXPECT_EQ(group->alpha, 1);  // a step key jumps at its own time
  s.Frames(1);
  EXPECT_EQ(group->alpha, 1);
  s.Frames(3);  // past the end: the last pose
  EXPECT_NEAR(s.object->transform()->localPosition.x, 100, 1e-4);
  EXPECT_NEAR(image->color.a, 0, 1e-6);
}

TEST(Animator, FinishedClipStopsWritingSoCodeCanMoveTheObject) {
  AnimatorScene s(0.1);
  auto clip = std::make_shared<AnimationClip>();
  clip->Tween("", AnimProperty::LocalPosition, {0, 0, 0}, {10, 0, 0}, 0.3f);
  s.animator->controller = SingleState(clip);
  s.animator->Play("Run");
  s.Frames(5);
  // The clip ended at frame 3. If the last pose were written again each frame, 77 would turn back
  // into 10.
  s.object->transform()->localPosition.x = 77;
  s.Frames(2);
  EXPECT_EQ(s.object->transform()->localPosition.x, 77);
}

struct PanelFixture : ::testing::Test {
  AnimatorScene s{0.1};
  GameObject* panel = s.object;
  void SetUp() override {
    auto open = std::make_shared<AnimationClip>("Open");
    open->Tween("", AnimProperty::LocalScale, {0, 0, 1}, {1, 1, 1}, 0.5f);
    auto close = std::make_shared<AnimationClip>("Close");
    close->Tween("", AnimProperty::LocalScale, {1, 1, 1}, {0, 0, 1}, 0.5f);
    s.animator->controller = MakeOpenCloseController(open, close);
  }
  float Scale() const { return panel->transform()->localScale.x; }
};

TEST_F(PanelFixture, IsOpenOpensAndClosesThePanel) {
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Closed");
  // Playing the close clip would leave 0.8 after this frame, not 0.
  EXPECT_EQ(Scale(), 0);  // starts in the closed pose without playing the close animation

  s.animator->SetBool("IsOpen", true);
  // Three frames are 0.3 s of the 0.5 s clip, so 0.6; two frames of closing further down give 1 -
  // 0.2 / 0.5 = 0.6 as well.
  s.Frames(3);
  EXPECT_EQ(s.animator->currentStateName(), "Open");
  EXPECT_NEAR(Scale(), 0.6, 1e-4);
  s.Frames(5);
  EXPECT_NEAR(Scale(), 1, 1e-6);

  s.animator->SetBool("IsOpen", false);
  s.Frames(2);
  EXPECT_EQ(s.animator->currentStateName(), "Closed");
  EXPECT_NEAR(Scale(), 0.6, 1e-4);
  s.Frames(5);
  EXPECT_NEAR(Scale(), 0, 1e-6);
}

TEST_F(PanelFixture, ClosingMidwayStartsTheCloseClipAndUnknownParameterIsLogged) {
  s.animator->SetBool("IsOpen", true);
  s.Frames(2);
  s.animator->SetBool("IsOpen", false);
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Closed");
  // The panel stood at 0.4, yet the close clip runs from its own start: 1 - 0.1 / 0.5 = 0.8.
  EXPECT_NEAR(Scale(), 0.8, 1e-4);

  LogCapture capture;
  // Parameter names are case-sensitive: the call is logged and leaves IsOpen as it was.
  s.animator->SetBool("isOpen", true);
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "Animator: unknown parameter 'isOpen' on 'Transition'"));
  EXPECT_FALSE(s.animator->GetBool("IsOpen"));
}

TEST_F(PanelFixture, ReactivationResetsToTheDefaultStateAndParameters) {
  s.animator->SetBool("IsOpen", true);
  s.Frames(10);
  panel->SetActive(false);
  s.Frames(1);
  panel->SetActive(true);
  // Checked before another frame runs, so the reset belongs to the activation itself. The bool set
  // earlier is lost, hence the order below.
  EXPECT_FALSE(s.animator->GetBool("IsOpen"));
  EXPECT_EQ(s.animator->currentStateName(), "Closed");
  // The menu pattern: activate, then open.
  s.animator->SetBool("IsOpen", true);
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Open");
  EXPECT_NEAR(Scale(), 0.2, 1e-4);
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheSourceClip) {
  AnimatorScene s(0.1);
  auto intro = std::make_shared<AnimationClip>();
  intro->SetLength(0.3f);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Intro", intro).AddState("Idle");
  // exitTime counts in clip lengths: 1 × 0.3 s is reached in frame 3. Transitions are looked at
  // before the clip advances, so the change comes in frame 4.
  controller->AddTransition({.from = "Intro", .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1});
  s.animator->controller = controller;
  s.Frames(3);
  EXPECT_EQ(s.animator->currentStateName(), "Intro");
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Idle");
}

// A finished clip asks for frames only while a transition away from it holds and waits for its exit time.
TEST(AnimatorTransitions, AFinishedClipWaitingForAnExitTimeKeepsAskingForFrames) {
  AnimatorScene s(0.1);
  auto intro = std::make_shared<AnimationClip>();
  intro->SetLength(0.3f);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Intro", intro).AddState("Idle").AddBool("Go");
  // Exit time 2 is 2 × 0.3 = 0.6 s, past the clip's end, so the state's time has to run on after
  // the clip has finished.
  controller->AddTransition(
      {.from = "Intro", .to = "Idle", .conditions = {{"Go", true}}, .hasExitTime = true, .exitTime = 2});
  s.animator->controller = controller;
  s.Frames(5);
  EXPECT_EQ(s.animator->currentStateName(), "Intro");
  EXPECT_GT(s.eng.IdleSeconds(), 0) << "a finished clip that nothing moves on from needs no frame";
  s.animator->SetBool("Go", true);
  s.Frames(1);
  EXPECT_EQ(s.animator->currentStateName(), "Intro");
  // With Go set the transition holds and waits for its exit time alone, so the engine must ask for
  // the next frame at once; sleeping here would leave the animator in Intro.
  EXPECT_EQ(s.eng.IdleSeconds(), 0);
  s.Frames(2);
  EXPECT_EQ(s.animator->currentStateName(), "Idle");
  EXPECT_GT(s.eng.IdleSeconds(), 0);
}
