// colour-meadow --import-photo, run as the real program: what it prints, what it keeps, its exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>

#include "app/MyPages.h"
#include "engine/core/Log.h"
#include "support/SamplePhotos.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the child exited by itself, so a run ended by a signal matches
// none of the codes the test expects.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Forks, sends the child's two output streams to files in scratch, and reads them back once
// waitpid has returned, so the text is complete. Plain files also spare the parent from draining
// pipes while the child runs. Each call truncates the files of the one before.
Outcome RunProgram(const std::vector<std::string>& args, const fs::path& scratch) {
  const fs::path app = fs::path(CM_BINARY_DIR) / "colour-meadow";
  const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    // execv takes a null-terminated array of pointers with the program's own path first. The
    // pointers borrow from app and args, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(app.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(app.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, and 127 differs from the expected 0 and 2.
    _exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

TEST(ImportPhotoCommand, APhotoBecomesAKeptPageAndABadFileExitsWithTwo) {
  const std::string missing = testing_support::SamplePhotosMissing();
  ASSERT_TRUE(missing.empty()) << missing;
  testing_support::TempDir scratch;
  const fs::path data = scratch.path() / "data";
  const std::string photo = testing_support::SamplePhotos()[3].path.string();

  const Outcome kept = RunProgram({"--import-photo", photo, "--level", "medium", "--data-dir", data.string()}, scratch.path());
  EXPECT_EQ(kept.exitCode, 0) << kept.err;
  EXPECT_NE(kept.out.find("Kept the medium page of " + photo + " as pages/00.png"), std::string::npos) << kept.out;
  const std::vector<app::MyPage> pages = app::MyPages(data).List();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].level, "medium");
  EXPECT_GT(pages[0].regions, 0);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(scratch.path() / "notes.jpg") << "not a photo";
  const Outcome refused = RunProgram({"--import-photo", (scratch.path() / "notes.jpg").string(), "--data-dir", data.string()},
                             scratch.path());
  EXPECT_EQ(refused.exitCode, 2);
  const std::string sentence = "This file is not a photo. Pick a JPEG or PNG photo.";
  EXPECT_NE(refused.err.find(sentence), std::string::npos) << refused.err;
  // A missing log reads as an empty string, so it fails here too.
  EXPECT_NE(ReadAll(data / engine::LogFile::kFileName).find(sentence), std::string::npos);
  // All runs share one data folder, so the count is still the single page of the first run.
  EXPECT_EQ(app::MyPages(data).List().size(), 1u) << "a refused photo keeps nothing";

  const Outcome badLevel = RunProgram({"--import-photo", photo, "--level", "hard", "--data-dir", data.string()}, scratch.path());
  EXPECT_EQ(badLevel.exitCode, 2);
  EXPECT_NE(badLevel.err.find("--level takes easy, medium or detailed"), std::string::npos) << badLevel.err;
}

}  // namespace
