/*
 * Logs through the static Log calls while a LogFile is alive, then checks what the terminal got,
 * collected by LogCapture, and what the file holds, read back whole by ReadAll. The same messages
 * are sent quiet and verbose, since only the terminal's share may differ. A second run drives a
 * small file past its limit, starting from a link planted at the file's path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(LogFile, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToTheTerminal) {
  testing_support::TempDir dir;
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    LogCapture terminal;
    {
      // The inner scope ends the LogFile before its file is read back, while the capture outlives
      // it.
      LogFile file(dir.str(), verbose);
      ASSERT_TRUE(file.IsOpen());
      Log::Info("TNC: StackFull");
      Log::Warning("Store: a warning");
      Log::Error("Platform: an error");
    }
    std::vector<LogLine> expected = {{LogLevel::Warning, "Store: a warning"}, {LogLevel::Error, "Platform: an error"}};
    if (verbose) expected.insert(expected.begin(), {LogLevel::Info, "TNC: StackFull"});
    EXPECT_EQ(terminal.Lines(), expected);
    // Each run replaces the file of the run before.
    EXPECT_EQ(ReadAll(dir.path() / LogFile::kFileName),
              "[info] TNC: StackFull\n[warning] Store: a warning\n[error] Platform: an error\n");
  }
}

TEST(LogFile, TheFileStopsAtItsLimitAndNeverWritesThroughALink) {
  testing_support::TempDir dir, outside;
  auto target = outside.path() / "precious.txt";
  { std::ofstream(target) << "keep"; }
  std::filesystem::create_symlink(target, dir.path() / LogFile::kFileName);
  {
    LogCapture terminal;
    LogFile file(dir.str(), false, 100);
    for (int i = 0; i < 50; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_FALSE(file.IsOpen()) << "the limit closes the file";
    EXPECT_TRUE(terminal.Lines().empty());
  }
  EXPECT_EQ(ReadAll(target), "keep");
  std::string text = ReadAll(dir.path() / LogFile::kFileName);
  EXPECT_EQ(text.rfind("[info] line 0\n", 0), 0u) << text;
  EXPECT_NE(text.find("[warning] Log: the file reached its limit of 100 bytes; later lines are dropped\n"),
            std::string::npos)
      << text;
  // At most 100 bytes of lines plus the 80-byte notice make 180.
  EXPECT_LT(text.size(), 200u);
}
