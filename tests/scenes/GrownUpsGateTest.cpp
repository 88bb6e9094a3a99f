// Whatever leaves the app waits for the grown-ups' gate of the screen shown; the child's own path never meets it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/ParentalGate.h"
#include "scenes/GameplayFixture.h"

namespace {

using namespace gameplay_test;

TEST(GrownUpsGate, AUrlOpensOnlyAfterTheRightAnswer) {
  GameplayRun run("gate");
  std::vector<std::string> opened;
  run.eng->application.SetUrlLauncher([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_FALSE(run.Find("ParentalGate")) << "painting never meets the gate";
  EXPECT_TRUE(run.eng->application.OpenURL("https://store.example/colour-meadow"));
  auto* gate = run.Get<app::ParentalGate>("ParentalGate");
  ASSERT_TRUE(gate);
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_TRUE(opened.empty());
  std::string taps;
  for (char d : std::to_string(gate->answer())) taps += std::string("tapobj ParentalGate/Panel/Digit") + d + "\n";
  run.Run(taps, "passed");
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/colour-meadow"});
  EXPECT_FALSE(gate->IsOpen());

  // Refused URLs never reach the gate.
  EXPECT_FALSE(run.eng->application.OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(gate->IsOpen());
}

// A platform whose random source gives a chosen seed and counts how often it was asked.
struct SeededPlatform : engine::Platform {
  std::uint64_t seed = 0;
  int asked = 0;
  explicit SeededPlatform(std::uint64_t s) : seed(s) {}
  std::uint64_t RandomSeed() override {
    ++asked;
    return seed;
  }
};

struct GateStart {
  std::string question;
  int platformAsked = 0;
};

// One start of the app: the first question of the gate that a store link meets on the main screen.
GateStart FirstQuestion(std::optional<std::uint64_t> seed, std::uint64_t osSeed) {
  testing_support::TempDir dir;
  ResetClassState("");
  auto platform = std::make_unique<SeededPlatform>(osSeed);
  SeededPlatform* p = platform.get();
  engine::Engine eng({.scene = "MainScene", .headless = true, .dataDir = dir.str(), .seed = seed}, std::move(platform));
  eng.application.persistentDataPath = dir.str();
  scenes::RegisterScenes(eng);
  EXPECT_TRUE(eng.LoadSceneNow("MainScene"));
  eng.Frame();
  eng.application.OpenURL("https://store.example/colour-meadow");
  auto* gate = eng.activeScene().FindObjectOfType<app::ParentalGate>(true);
  EXPECT_TRUE(gate && gate->IsOpen());
  return {gate ? gate->question() : "", p->asked};
}

TEST(GrownUpsGate, EveryStartAsksFromAFreshSeedUnlessOneIsGiven) {
  const GateStart a = FirstQuestion(std::nullopt, 11), b = FirstQuestion(std::nullopt, 12);
  EXPECT_EQ(a.platformAsked, 1) << "without --seed the operating system's random source seeds the app";
  EXPECT_NE(a.question, b.question) << "two fresh seeds must not ask the same sum";

  const GateStart c = FirstQuestion(9, 11), d = FirstQuestion(9, 12);
  EXPECT_EQ(c.platformAsked, 0) << "--seed N needs no other source";
  EXPECT_EQ(c.question, d.question) << "--seed N asks the same sum at every start";

  // The real source: two starts draw two seeds.
  engine::Platform os;
  EXPECT_NE(os.RandomSeed(), os.RandomSeed());
}

}  // namespace
