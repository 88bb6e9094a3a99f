// Starting other programs on the desktop: a fixed argument list and no shell, output kept within its limits,
// and the user's Pictures folder found through the desktop's tool or in the home folder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/platform/SystemOpen.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/native/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgramRun;
using engine::RunProgram;
using testing_support::ScopedEnv;

// Every run gets a time limit, so a program that hangs ends as timedOut instead of blocking the
// test.
ProgramRun Captured(std::size_t maxBytes = 4096, int timeoutMs = 2000) {
  ProgramRun how;
  how.captureOutput = true;
  how.maxOutputBytes = maxBytes;
  how.timeout = std::chrono::milliseconds(timeoutMs);
  return how;
}

TEST(RunProgram, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  // printf repeats its format until the arguments run out, ending each with a bar. An expanded
  // variable, a split at the space or a run command would change the output.
  const auto run = RunProgram(engine::FindOnPath("printf"), {"%s|", "$HOME", "a b", "; ls", "`id`"}, Captured());
  ASSERT_TRUE(run.Succeeded());
  EXPECT_EQ(run.output, "$HOME|a b|; ls|`id`|");
}

TEST(RunProgram, FailuresTooMuchOutputAndTooLongAreTold) {
  const auto failed = RunProgram(engine::FindOnPath("false"), {}, Captured());
  EXPECT_TRUE(failed.started);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_FALSE(failed.Succeeded());

  // 100000 bytes are offered against a limit of 1000. What is kept may be shorter than the limit
  // but never longer.
  const auto chatty = RunProgram(engine::FindOnPath("head"), {"-c", "100000", "/dev/zero"}, Captured(1000));
  EXPECT_TRUE(chatty.outputTooLong);
  EXPECT_LE(chatty.output.size(), 1000u);
  EXPECT_FALSE(chatty.Succeeded());

  const auto started = std::chrono::steady_clock::now();
  // The program would run for 30 seconds and is given 200 ms. The 5 second bound below leaves room
  // for a slow machine yet cannot be met by waiting for the program to end.
  const auto slow = RunProgram(engine::FindOnPath("sleep"), {"30"}, Captured(4096, 200));
  EXPECT_TRUE(slow.timedOut);
  EXPECT_FALSE(slow.Succeeded());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the program was not killed";

  // started separates a program that could not be launched from one that ran and failed, as false
  // did above with exit code 1.
  EXPECT_FALSE(RunProgram("/no/such/program", {}, Captured()).started);
}

TEST(UserPicturesFolder, TheDesktopsFolderElseTheHomeFoldersPictures) {
  // Both variables point into a temporary home, so the settings of whoever runs the tests play no
  // part.
  testing_support::TempDir home;
  ScopedEnv homeVar("HOME", home.str());
  ScopedEnv configVar("XDG_CONFIG_HOME", (home.path() / ".config").string());
  // Not set up: the desktop's tool answers with the home folder itself.
  EXPECT_EQ(engine::UserPicturesFolder(), home.path() / "Pictures");
  {
    // The temporary home holds no programs, so the tool cannot be found and the home folder's
    // Pictures must be the answer.
    ScopedEnv path("PATH", home.str());
    EXPECT_EQ(engine::UserPicturesFolder(), home.path() / "Pictures") << "without xdg-user-dir";
  }
  // Skipping only here lets the two checks above run on machines without the tool as well.
  if (engine::FindOnPath("xdg-user-dir").empty()) GTEST_SKIP() << "xdg-user-dir is not installed";
  fs::create_directories(home.path() / ".config");
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/My Photos\"\n";
  EXPECT_EQ(engine::UserPicturesFolder(), home.path() / "My Photos");
}

}  // namespace
