// Whatever leaves the app waits for the grown-ups' gate of the screen shown; the child's own path never meets it.
#include <gtest/gtest.h>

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

}  // namespace
