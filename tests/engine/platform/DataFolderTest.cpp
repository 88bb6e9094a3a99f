// Files under the data folder: folder by folder, never through a link; the sweep of interrupted writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// A file that cannot be opened reads as an empty string, so comparing the result with expected
// text fails for a missing file too.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Parent folders are made first because ofstream creates none. The unnamed stream closes at the
// end of its statement, so the whole text is in the file when this returns.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The pid of a process that has ended.
pid_t GonePid() {
  pid_t child = fork();
  // _exit skips the exit handlers and the flushing of buffers the child inherited from the test
  // process, which would otherwise run or print twice.
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  // The child has been waited for by now. Until then it would be a zombie that still holds its pid
  // and passes for a live process.
  return child;
}

// Each case starts with pictures/full as a link to a folder outside, runs one operation through
// that path, and then wants the outside file unchanged, the link gone from its place and one line
// in the log.
TEST(DataFolder, EveryOperationStopsAtALinkInPlaceOfAFolderAndMovesItAside) {
  testing_support::TempDir data, outside;
  // It has the same name as the file the cases ask for, so an operation that followed the link
  // would find it and be noticed by deleting, returning, listing or overwriting it.
  Write(outside.path() / "a.png", "outside");
  struct Case {
    const char* name;
    std::function<void()> run;
    std::string outsideAfter;
  } cases[] = {
      {"remove", [&] { EXPECT_FALSE(RemoveDataFile(data.path(), "pictures/full/a.png")); }, "outside"},
      {"read",
       [&] { EXPECT_EQ(ReadDataFile(data.path(), "pictures/full/a.png", 100).status, FileRead::Status::Missing); },
       "outside"},
      {"list", [&] { EXPECT_TRUE(ListDataFolder(data.path(), "pictures/full").empty()); }, "outside"},
      {"write",
       [&] {
         std::string error;
         // Writing succeeds where the other cases come back empty-handed: once the link is out of
         // the way, a real folder takes its place and receives the file.
         EXPECT_TRUE(WriteDataFile(data.path(), "pictures/full/a.png", "ours", error)) << error;
         EXPECT_EQ(ReadAll(data.path() / "pictures/full/a.png"), "ours");
       },
       "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, moved-aside link included. remove_all deletes a link
    // itself and not what it points to, so the outside file survives the reset.
    fs::remove_all(data.path() / "pictures");
    fs::create_directories(data.path() / "pictures");
    fs::create_directory_symlink(outside.path(), data.path() / "pictures/full");
    // A new capture for each case, begun after the setup, so the count of 1 below covers this
    // operation alone.
    LogCapture log;
    c.run();
    EXPECT_EQ(ReadAll(outside.path() / "a.png"), c.outsideAfter);
    EXPECT_FALSE(fs::is_symlink(data.path() / "pictures/full"));
    EXPECT_EQ(log.Count("Files: pictures/full was a link; moved aside as full.aside-"), 1);
  }
  // A file in a folder's place is moved aside too; paths that climb out are refused.
  fs::remove_all(data.path() / "pictures");
  // Here the obstacle is a plain file one level higher, at pictures itself, and the write must
  // still end up with two real folders below the root.
  Write(data.path() / "pictures", "a file");
  std::string error;
  EXPECT_TRUE(WriteDataFile(data.path(), "pictures/thumbs/b.png", "ours", error)) << error;
  EXPECT_EQ(ReadAll(data.path() / "pictures/thumbs/b.png"), "ours");
  EXPECT_FALSE(WriteDataFile(data.path(), "../escape.png", "x", error));
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "escape.png"));
  // Failed, not Missing: a refused path is told apart from a file that is not there.
  EXPECT_EQ(ReadDataFile(data.path(), "pictures/../../etc/passwd", 1 << 20).status, FileRead::Status::Failed);
}

// Two pids drive the test, one that has ended and our own. Files named after the first go whatever
// their age; files named after our own go only if they are older than startedAt.
TEST(DataFolder, RemovesOnlyTheTemporaryFilesWhoseWriterIsGone) {
  testing_support::TempDir data, outside;
  const fs::path& root = data.path();
  const std::string gone = std::to_string(GonePid()), self = std::to_string(::getpid());
  Write(outside.path() / ("c.png.tmp-" + gone), "outside");
  Write(outside.path() / "target", "outside");
  const fs::path oldOfOurs = root / "pictures/thumbs" / ("b.png.tmp-" + self);
  const fs::path removed[] = {root / ("autosave.bin.tmp-" + gone), root / "pictures/full" / ("a.png.tmp-" + gone),
                              root / "pictures" / ("a.png.tmp-" + gone), oldOfOurs};
  for (const fs::path& p : removed) Write(p, "stale");
  // A pid that is alive (ours) but a file from before the start: a writer of an earlier run had that pid.
  fs::last_write_time(oldOfOurs, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Five seconds back puts the hour-old file before the start and the files written by this test
  // after it, with room for coarse file times.
  const auto startedAt = fs::file_time_type::clock::now() - std::chrono::seconds(5);
  // In order: our own pid on a fresh file, a suffix that is not a whole number, no suffix, a
  // folder with no pid after the dash, and a folder whose name matches in full but which is not a
  // file.
  const fs::path kept[] = {root / ("prefs.json.tmp-" + self), root / "notes.tmp-12ab", root / "plain.png",
                           root / ".tmp-" / "x", root / "pictures" / ("folder.tmp-" + gone) / "inner"};
  for (const fs::path& p : kept) Write(p, "kept");
  fs::create_directory_symlink(outside.path(), root / "pictures/linked");
  // The link's own name matches and its pid is gone, yet both the link and its target must stay.
  fs::create_symlink(outside.path() / "target", root / ("link.png.tmp-" + gone));

  // The count equals the entries of removed: three with the ended pid at different depths, and the
  // old one with ours.
  EXPECT_EQ(RemoveStaleTemporaries(root, startedAt), 4);
  for (const fs::path& p : removed) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(outside.path() / ("c.png.tmp-" + gone))) << "a linked folder is never swept";
  EXPECT_EQ(ReadAll(outside.path() / "target"), "outside");
  EXPECT_TRUE(fs::is_symlink(root / ("link.png.tmp-" + gone)));
}

TEST(SafeFiles, ReadsARegularFileUpToItsLimitAndRefusesEverythingElse) {
  testing_support::TempDir dir;
  Write(dir.path() / "small", "12345");
  // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here, so a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir.path() / "small", dir.path() / "link");
  // The file small holds 5 bytes: a limit of 5 still reads it and a limit of 4 does not, so the
  // limit is inclusive.
  struct Case {
    fs::path path;
    FileLinks links;
    std::size_t limit;
    FileRead::Status status;
    std::string describe;
  } cases[] = {
      {dir.path() / "small", FileLinks::Refuse, 5, FileRead::Status::Ok, "read"},
      {dir.path() / "small", FileLinks::Refuse, 4, FileRead::Status::TooLarge,
       "too large: 5 bytes, over the limit of 4"},
      {dir.path() / "missing", FileLinks::Refuse, 5, FileRead::Status::Missing, "no such file"},
      {dir.path() / "fifo", FileLinks::Follow, 5, FileRead::Status::NotRegular, "it is a FIFO"},
      {"/dev/zero", FileLinks::Follow, 5, FileRead::Status::NotRegular, "it is a device"},
      {dir.path(), FileLinks::Follow, 5, FileRead::Status::NotRegular, "it is a folder"},
      {dir.path() / "link", FileLinks::Refuse, 5, FileRead::Status::NotRegular,
       "it is a symbolic link, which is never followed"},
      {dir.path() / "link", FileLinks::Follow, 5, FileRead::Status::Ok, "read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    FileRead read = ReadRegularFile(c.path, c.limit, c.links);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.Describe(), c.describe);
    if (read.ok()) {
      EXPECT_EQ(read.bytes, "12345");
    }
  }
  // A file that has more than its size said when it was opened (here one of /proc, which says 0) is read to
  // its end, but never past the limit.
  FileRead grown = ReadRegularFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(grown.ok()) << grown.Describe();
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // Name:.
  EXPECT_EQ(grown.bytes.rfind("Name:", 0), 0u);
  EXPECT_EQ(grown.bytes.back(), '\n');
  // The size reported is 0, which is under 64, so the limit has to be held against the bytes
  // really read.
  EXPECT_EQ(ReadRegularFile("/proc/self/status", 64).status, FileRead::Status::TooLarge);
}

}  // namespace
