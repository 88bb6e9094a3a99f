/*
 * Tests how instructions from outside reach the engine: script text, pointer, wheel and key
 * events, command-line flags, and URLs passed on to a launcher. Scripts are parsed into commands
 * and then played, either by a bare ScriptPlayer with a stub host or by a headless Engine driven
 * through Frame or Run. Input events are only queued at first and show in the state after the next
 * BeginFrame, so the checks come after that call. Rejected input is judged by its error text as
 * well as by the failure.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Script.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Script, MalformedLinesAreRejectedWithTheirLineNumber) {
  // fragment is only a part of the expected message, so the rest of the wording can change without
  // breaking the test.
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"wait", "line 1"},
      {"# fine\nwait x", "line 2"},
      {"tap 1", "line 1"},
      {"down 1 2 3 4", "line 1"},
      {"down 1 2 -1", "bad finger"},
      {"drag 0 0 1 1 -2", "negative"},
      {"frames 1.5", "whole"},
      {"key home", "key back"},
      {"press", "one argument"},
      {"fly 1 2", "unknown command"},
      {"wait nan", "not a number"},
      {"frames 1e30", "frames takes a whole number from 0 to 1000000"},
      {"frames 1000001", "from 0 to 1000000"},
      {"wait 600000", "duration over 3600 seconds"},
      {"drag 0 0 1 1 1e9", "duration over 3600 seconds"},
      {"tap 1e30 0", "coordinate '1e30' is out of range"},
      {"move 0 -200000 1", "coordinate '-200000' is out of range"},
      {"up 1 2 1e9", "bad finger"},
      {"drop   ", "expected the path of the file to drop"},
      {"waitfor", "one argument"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // Blank lines and comments yield no command, so seven lines of text give six commands. Index 2
  // is therefore the down command, with its third argument as the finger.
  auto ok = ParseScript("wait 0.5 # comment\n\nframes 3\ndown 10 20 1\ntapobj Canvas/Button\nkey back\nquit\n", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->size(), 6u);
  EXPECT_EQ((*ok)[2].finger, 1);
}

TEST(Script, TheLongestWaitEndsOnTime) {
  // A wait asks nothing of its host, so each answer here is simply a refusal.
  struct NoHost : ScriptHost {
    std::optional<Vector2> ScreenCentreOf(const std::string&) override { return std::nullopt; }
    bool PressButton(const std::string&) override { return false; }
    bool IsActive(const std::string&) override { return false; }
    bool Screenshot(const std::string&) override { return false; }
    bool Dump(const std::string&) override { return false; }
  } host;
  std::string error;
  // Both values are the largest allowed, so parsing them shows that the limits themselves are
  // accepted.
  auto commands = ParseScript("wait 3600\nframes 1000000\n", error);
  ASSERT_TRUE(commands) << error;
  // Plays only the wait; the million frames were there just for the parser.
  ScriptPlayer player(std::vector<ScriptCommand>(commands->begin(), commands->begin() + 1));
  Input input;
  const float dt = 1.0f / 60.0f;
  // The cap of ten million steps in the loop turns a wait that never ends into a failed comparison
  // instead of a hang.
  long frames = 0;
  while (player.Step(input, host, dt) == ScriptPlayer::Status::Running && frames < 10'000'000) ++frames;
  // 3600 seconds at 60 frames each make 216000, to the frame. Near 3600 neighbouring floats are
  // about 0.00024 apart, so a running total of 1/60 steps in single precision would drift off this
  // count.
  EXPECT_EQ(frames, 3600 * 60);
}

TEST(Script, MissingObjectStopsTheRunWithExitCodeTwo) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  // The scene is empty on purpose, so no path can lead to a button.
  eng.sceneManager.Register("S", [](Scene&) {});
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  std::string error;
  eng.SetScript(*ParseScript("frames 2\npress Canvas/Nothing\n", error));
  LogCapture log;
  EXPECT_EQ(eng.Run(), 2);
  EXPECT_EQ(log.Count("line 2: no button at 'Canvas/Nothing'"), 1);
  // Two frames for the frames command and a third in which press fails and stops the run.
  EXPECT_EQ(eng.time.frameCount, 3);
}

TEST(Script, TapIsADownThenAnUpOnTheNextFrame) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  std::string error;
  // The trailing frames command keeps the script from ending with the tap.
  eng.SetScript(*ParseScript("tap 30 40\nframes 1\n", error));
  eng.Frame();
  EXPECT_TRUE(eng.input.GetMouseButtonDown(0));
  ASSERT_EQ(eng.input.touchCount(), 1);
  EXPECT_EQ(eng.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(eng.input.GetTouch(0).position, (Vector2{30, 40}));
  eng.Frame();
  EXPECT_TRUE(eng.input.GetMouseButtonUp(0));
  // A lifted finger stays in the list for the frame that reports Ended, so index 0 is still valid;
  // the next frame drops it.
  EXPECT_EQ(eng.input.GetTouch(0).phase, TouchPhase::Ended);
  eng.Frame();
  EXPECT_EQ(eng.input.touchCount(), 0);
}

// A drop carries the rest of its line as one path and lasts one frame; waitfor holds the script until its
// object is active.
TEST(Script, ADropLastsOneFrameAndWaitforHoldsUntilItsObjectShows) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  GameObject* late = nullptr;
  // late is captured by reference and set when the scene is built, so it can be used only after
  // LoadSceneNow.
  eng.sceneManager.Register("S", [&late](Scene& scene) { late = scene.CreateObject("Late", nullptr, false); });
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  late->SetActive(false);
  std::string error;
  // The spaces round the path are cut off and those inside it are kept, with no quoting needed.
  auto commands = ParseScript("drop   /photos/a day out.jpg  \nwaitfor Late\nquit\n", error);
  ASSERT_TRUE(commands) << error;
  eng.SetScript(*commands);
  eng.Frame();
  EXPECT_EQ(eng.input.droppedFiles(), std::vector<std::string>{"/photos/a day out.jpg"});
  // Several frames go by with the object hidden. Had waitfor let go, quit would have been reached
  // in this time.
  for (int i = 0; i < 5; ++i) eng.Frame();
  EXPECT_TRUE(eng.input.droppedFiles().empty());
  EXPECT_FALSE(eng.application.quitRequested()) << "waitfor went on before its object showed";
  late->SetActive(true);
  // Two frames leave room for waitfor to notice the object in one and for quit to take effect in
  // the next.
  eng.Frame();
  eng.Frame();
  EXPECT_TRUE(eng.application.quitRequested());
  EXPECT_EQ(eng.application.exitCode, 0);
}

TEST(Input, FingersReportPhasesAndMovement) {
  Input in;
  in.QueuePointerDown({10, 10}, 1);
  in.QueuePointerUp({10, 10}, 1);  // same frame: the up waits a frame
  // A second finger in the same frame is not held back by the waiting up of the first, so both are
  // down after one BeginFrame.
  in.QueuePointerDown({50, 50}, 2);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.QueuePointerMove({55, 48}, 2);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
  // Movement since the last frame: from (50, 50) to (55, 48) is (5, -2).
  EXPECT_EQ(in.GetTouch(1).deltaPosition, (Vector2{5, -2}));
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  // With finger 1 gone, finger 2 has moved up to index 0: an index is a place in the list and not
  // a finger's identity.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  // Switching this off does not drop finger 2, which is already down; it only keeps finger 3 from
  // being added, so the count stays at 1.
  in.multiTouchEnabled = false;
  in.QueuePointerDown({1, 1}, 3);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 1);
}

// While the mouse is idle the first finger is mouse button 0; a second finger never takes over, and the real
// mouse, once pressed, wins. The event system still sees the finger only as a finger.
TEST(Input, FirstFingerIsMouseButtonZeroWhileTheMouseIsIdle) {
  Input in;
  in.QueuePointerDown({10, 20}, 4);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), (engine::Vector3{10, 20, 0}));
  // Exactly one pointer, with the finger's id: the imitated mouse button must not add a second
  // one, or a single touch would count twice.
  ASSERT_EQ(in.Pointers().size(), 1u);
  EXPECT_EQ(in.Pointers()[0].id, 4);

  in.QueuePointerDown({300, 300}, 5);
  in.QueuePointerMove({15, 25}, 4);
  in.BeginFrame();
  // Down is true only in the frame of the press. Finger 5 landing now must not set it again, nor
  // move the mouse position to (300, 300).
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), (engine::Vector3{15, 25, 0}));

  in.QueuePointerUp({18, 25}, 4);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  // The up event carries a position of its own, which counts even without a move before it.
  EXPECT_EQ(in.mousePosition(), (engine::Vector3{18, 25, 0}));
  in.BeginFrame();  // finger 5 is still down, but it landed second
  EXPECT_FALSE(in.GetMouseButton(0) || in.GetMouseButtonUp(0));

  // Lifts the last finger, so that the next part starts with nothing held.
  in.QueuePointerUp({300, 300}, 5);
  in.BeginFrame();
  // Without an id the event belongs to the real mouse. Finger 6 lands in the same frame, and the
  // position must still be the mouse's (40, 40).
  in.QueuePointerDown({40, 40});
  in.QueuePointerDown({90, 90}, 6);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), (engine::Vector3{40, 40, 0}));
}

TEST(Input, WheelMiddleButtonAndSpaceLastTheirFrames) {
  Input in;
  in.QueueScroll({0, 1});
  // Scrolls queued within one frame add up: 1 and 2 give 3. The next BeginFrame starts again from
  // zero.
  in.QueueScroll({0, 2});
  in.QueueMiddleButton(true);
  in.QueueSpace(true);
  in.BeginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), (engine::Vector2{0, 3}));
  EXPECT_TRUE(in.GetMouseButtonDown(2) && in.GetMouseButton(2));
  EXPECT_TRUE(in.GetKey(engine::Key::Space));
  EXPECT_FALSE(in.GetMouseButton(0));
  in.QueueMiddleButton(false);
  in.BeginFrame();
  EXPECT_EQ(in.mouseScrollDelta(), (engine::Vector2{}));
  EXPECT_TRUE(in.GetMouseButtonUp(2));
  EXPECT_FALSE(in.GetMouseButton(2));
  // No release was queued for Space, so it stays held, while the wheel lasts for a single frame.
  EXPECT_TRUE(in.GetKey(engine::Key::Space));
  in.QueueSpace(false);
  in.BeginFrame();
  EXPECT_FALSE(in.GetKey(engine::Key::Space));
}

TEST(CommandLine, AcceptsTheDocumentedFlagsAndRejectsTheRest) {
  // argv needs writable characters, so it points into the strings of args. Those live only for
  // this call, while the checks read the parsed options after it.
  auto parse = [](std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv;
    static std::string prog = "colour-meadow";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
  };
  std::string error;
  auto o = parse({"--scene", "Demo", "--headless", "--size", "800x600", "--fixed-dt", "0.05", "--frames", "10",
                  "--seed", "7"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, "Demo");
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_DOUBLE_EQ(o->fixedDeltaTime, 0.05);
  EXPECT_EQ(o->frames, 10);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_FALSE(o->help);
  EXPECT_FALSE(o->verbose);
  // Besides unknown flags and missing values, this covers numbers that parse but are out of range,
  // such as a step of 1e-300, and flags that depend on each other: a level is refused without a
  // photo, even a valid one like easy.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--size", "800"}, {"--size", "0x0"}, {"--fixed-dt", "-1"}, {"--fixed-dt", "1e-300"},
           {"--frames", "ten"}, {"--scene"}, {"--import-photo"}, {"--import-photo", "a.jpg", "--level", "hard"},
           {"--level", "easy"}}) {
    EXPECT_FALSE(parse(bad, error)) << bad[0];
  }
  // Help is accepted next to other flags and does not make parsing fail; acting on it is left to
  // the caller.
  for (const char* help : {"--help", "-h"}) {
    auto h = parse({"--headless", help}, error);
    ASSERT_TRUE(h) << error;
    EXPECT_TRUE(h->help);
  }
  auto v = parse({"--verbose"}, error);
  ASSERT_TRUE(v) << error;
  EXPECT_TRUE(v->verbose);
  auto photo = parse({"--import-photo", "cat.jpg", "--level", "detailed"}, error);
  ASSERT_TRUE(photo) << error;
  EXPECT_EQ(photo->importPhoto, "cat.jpg");
  EXPECT_EQ(photo->pageLevel, "detailed");
  // Without a level given, a photo is imported as easy.
  EXPECT_EQ(parse({"--import-photo", "cat.jpg"}, error)->pageLevel, "easy");
  EXPECT_NE(CommandLineUsage().find("--import-photo FILE"), std::string::npos);
  EXPECT_NE(CommandLineUsage().find("--verbose"), std::string::npos);
  EXPECT_NE(CommandLineUsage().find("-h, --help"), std::string::npos);
}

TEST(Script, AFolderOrAMissingFileAsTheScriptIsAClearError) {
  testing_support::TempDir dir;
  struct Case {
    std::string file;
    std::string error;
  };
  // A folder gets a message of its own, since on Linux it can be opened for reading and fails only
  // when read. The missing file's message ends with the system's own error text.
  const Case cases[] = {
      {dir.str(), "script: cannot read " + dir.str() + ": it is a folder, not a script file"},
      {dir.str() + "/missing.txt", "script: cannot read " + dir.str() + "/missing.txt: No such file or directory"},
  };
  for (const Case& c : cases) {
    Engine eng(EngineOptions{.headless = true, .scriptFile = c.file, .dataDir = dir.str()});
    LogCapture log;
    EXPECT_FALSE(eng.LoadScript()) << c.file;
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.file;
  }
}

TEST(OpenUrl, OnlyWellFormedWebAndStoreUrlsReachTheLauncher) {
  // Each entry breaks one rule: a scheme that is not allowed, a leading dash that a launcher
  // program would take for an option, no host, a control character, or no slashes after the
  // scheme.
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "-e https://x",
      "--help",
      "https://",
      "https://example.com/\nsecond",
      "https://example.com/\x1b[31m",
      "http://example.com/\x7f",
      "ftp://example.com",
      "data:text/html,hi",
      "intent://x#Intent;end",
      "https:example.com",
  };
  Application app;
  std::vector<std::string> opened;
  // Stands in for the desktop's launcher: it records what gets through and reports success, so a
  // false from OpenURL means the URL was turned down before this point.
  app.SetUrlLauncher([&opened](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  LogCapture log;
  for (const char* url : refused) EXPECT_FALSE(app.OpenURL(url)) << url;
  // Well formed in every other way, but 2120 characters long, so only its length can be the reason
  // for the refusal.
  EXPECT_FALSE(app.OpenURL("https://example.com/" + std::string(2100, 'a')));
  EXPECT_TRUE(opened.empty());
  // The scheme is matched without regard to case, and market links are let through beside web
  // addresses.
  for (const char* ok : {"https://example.com/app?id=1", "HTTP://example.com", "market://details?id=com.example"})
    EXPECT_TRUE(app.OpenURL(ok)) << ok;
  // One launch for each accepted URL and none added by the refused ones.
  EXPECT_EQ(opened.size(), 3u);
}
