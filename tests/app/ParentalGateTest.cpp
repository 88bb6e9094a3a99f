// The grown-ups' gate: the right answer passes, anything else closes quietly, random taps never pass.
#include <gtest/gtest.h>

#include <random>

#include "app/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Script.h"
#include "support/TempDir.h"

namespace {

using engine::ScriptCommand;

// The cases take one form each: a word of its own below twenty, a round ten, a hyphenated pair, a
// bare hundred, and a hundred joined to the rest by "and". So 125 is "one hundred", then "and",
// then the hyphenated "twenty-five".
TEST(NumberInWords, WritesWhatAGrownUpReads) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{0, "zero"},           {13, "thirteen"},          {40, "forty"},
               {58, "fifty-eight"},   {100, "one hundred"},      {125, "one hundred and twenty-five"},
               {178, "one hundred and seventy-eight"}};
  for (const Case& c : cases) EXPECT_EQ(app::NumberInWords(c.n), c.words);
}

// dir is declared before eng, so it is destroyed after the engine that was given its path. gate is
// a plain pointer into the active scene and is valid only while eng lives.
struct GateScene {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  app::ParentalGate* gate = nullptr;
  int passes = 0;

  GateScene() {
    engine::EngineOptions options{.headless = true, .width = 1280, .height = 720, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str()};
    eng = std::make_unique<engine::Engine>(options);
    engine::GameObject* camera = eng->activeScene().CreateObject("Main Camera", nullptr, false);
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    gate = app::ParentalGate::Build(eng->activeScene(), 7);
    eng->Frame();
  }
  void Ask() {
    // The callback holds this, so a GateScene has to stay where it is while a question is open.
    // Counting the calls, not setting a flag, lets a test see a gate that passes twice.
    gate->Ask([this] { ++passes; });
  }
  void Run(std::vector<ScriptCommand> commands) {
    // A tap takes two frames; one more lets the last click land.
    int frames = int(commands.size()) * 2 + 2;
    // The frame count is worked out above, before the move takes the commands away. Three taps
    // give 3 * 2 + 2 = 8 frames.
    eng->SetScript(std::move(commands));
    for (int i = 0; i < frames; ++i) eng->Frame();
  }
  static ScriptCommand TapObject(const std::string& path) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::TapObject;
    c.text = path;
    return c;
  }
  static ScriptCommand Tap(float x, float y) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Tap;
    c.values[0] = x;
    c.values[1] = y;
    return c;
  }
};

TEST(ParentalGate, TheRightAnswerTypedOnTheButtonsPassesOnce) {
  GateScene s;
  s.Ask();
  EXPECT_TRUE(s.gate->IsOpen());
  EXPECT_GE(s.gate->answer(), 100);
  EXPECT_LE(s.gate->answer(), 178);
  std::vector<ScriptCommand> taps;
  // The digits are tapped from left to right: 125 taps Digit1, Digit2, Digit5, and 144 taps Digit4
  // twice in a row.
  for (char d : std::to_string(s.gate->answer())) taps.push_back(GateScene::TapObject(std::string("ParentalGate/Panel/Digit") + d));
  s.Run(taps);
  EXPECT_EQ(s.passes, 1);
  EXPECT_FALSE(s.gate->IsOpen());
}

TEST(ParentalGate, AWrongDigitOrTheCloseButtonClosesQuietly) {
  GateScene s;
  s.Ask();
  // Answers run from 100 to 178, so the first digit is 1 and the wrong one is 2. The remainder
  // would turn 9 + 1 into 0, which keeps it a single digit.
  int wrongFirst = (std::to_string(s.gate->answer())[0] - '0' + 1) % 10;
  s.Run({GateScene::TapObject("ParentalGate/Panel/Digit" + std::to_string(wrongFirst))});
  EXPECT_FALSE(s.gate->IsOpen());
  s.Ask();
  s.Run({GateScene::TapObject("ParentalGate/Panel/Close")});
  EXPECT_FALSE(s.gate->IsOpen());
  // A late digit after closing does nothing.
  s.gate->PressDigit(1);
  // One count at the end covers all three: the wrong digit, the close button and the late digit.
  EXPECT_EQ(s.passes, 0);
}

// A child tapping anywhere, over and over, with the gate asked again whenever it closes.
TEST(ParentalGate, RandomTapsNeverPass) {
  GateScene s;
  std::mt19937 random(20261230);
  std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
  int asked = 0;
  for (int tap = 0; tap < 1500; ++tap) {
    if (!s.gate->IsOpen()) {
      s.Ask();
      ++asked;
    }
    // Each tap gets a Run of its own, 4 frames, so IsOpen() is up to date before the next tap is
    // chosen.
    s.Run({GateScene::Tap(x(random), y(random))});
  }
  EXPECT_EQ(s.passes, 0) << "seed 20261230";
  // Without this the test could pass with taps that hit nothing: the count rises past the first
  // question only if taps really close the gate.
  EXPECT_GT(asked, 20);
}

}  // namespace
