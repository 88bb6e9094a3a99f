/*
 * Calls scenes::RunApp inside the test process, headless and on a temporary data folder, and
 * checks what comes back. One test feeds it option sets and compares the exit code and the
 * captured error lines. The other plants files in the data folder before the start and looks at
 * which of them remain afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

struct Case {
  const char* name;
  engine::EngineOptions options;
  int exitCode;
  std::string error;  // the start of the one error line, empty for none
};

TEST(RunApp, MistakesOnTheCommandLineEndWithExitCodeTwoAndSayWhatIsThere) {
  testing_support::TempDir dir;
  const Case cases[] = {
      {"unknown scene", {.scene = "Nope", .headless = true, .dataDir = dir.str()}, 2,
       "There is no scene 'Nope'. The scenes are: "},
      {"folder as script", {.scene = "Empty", .headless = true, .scriptFile = dir.str(), .dataDir = dir.str()}, 2,
       "script: cannot read " + dir.str() + ": it is a folder"},
      {"good run", {.scene = "Empty", .headless = true, .frames = 2, .dataDir = dir.str()}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so errors logged by an earlier case are not counted here.
    engine::LogCapture terminal;
    EXPECT_EQ(scenes::RunApp(c.options), c.exitCode);
    std::vector<std::string> errors;
    for (const auto& line : terminal.Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    if (c.error.empty()) {
      // The message is evaluated only when the check fails, so front() is not reached on an empty
      // vector.
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u);
      // Searching backwards from position 0 can match only at the start: the result is 0 for a
      // prefix and npos otherwise.
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / engine::LogFile::kFileName));
  }
  engine::LogCapture terminal;
  scenes::RunApp({.scene = "Nope", .headless = true, .dataDir = dir.str()});
  ASSERT_FALSE(terminal.Lines().empty());
  const std::string& listed = terminal.Lines().back().text;
  for (const char* scene : {"Demo", "Sandbox"}) EXPECT_NE(listed.find(scene), std::string::npos) << listed;
}

// Writes killed half-way leave their temporary files (8 MiB for an autosave); the next start removes them in
// every folder it writes.
TEST(RunApp, AStartRemovesTheTemporaryFilesOfKilledWrites) {
  testing_support::TempDir dir;
  pid_t child = fork();
  // The child ends at once and is reaped below, which leaves a process id whose owner is gone.
  // _exit skips the exit handlers and stream buffers copied from the test process.
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = ".tmp-" + std::to_string(child);
  const std::filesystem::path left[] = {dir.path() / ("autosave.bin" + gone), dir.path() / ("prefs.json" + gone),
                                        dir.path() / "pictures" / ("a.png" + gone),
                                        dir.path() / "pictures/full" / ("a.png" + gone),
                                        dir.path() / "pictures/thumbs" / ("a.png" + gone)};
  for (const auto& p : left) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "half a write";
  }
  // The same name without the suffix is a finished picture, which the sweep must leave alone.
  std::ofstream(dir.path() / "pictures" / "a.png") << "kept";
  EXPECT_EQ(scenes::RunApp({.scene = "Empty", .headless = true, .frames = 2, .dataDir = dir.str()}), 0);
  for (const auto& p : left) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "pictures" / "a.png"));
}

}  // namespace
