// The undo cache never follows a link, never blocks on a FIFO, and never shows a snapshot file that is not the
// one it wrote: each of these ends as a picture that shows exactly the remaining steps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/undo/SnapshotCodec.h"

namespace {

using engine::LogCapture;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;
namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UndoCacheSafety, FolderThatIsALinkIsMovedAsideAndWhatItPointsToIsKept) {
  UndoScene s(40, 32, 10, false);
  const fs::path elsewhere = s.dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "1.bytes") << "a file of someone else";
  fs::create_directory_symlink(elsewhere, s.Folder());
  LogCapture log;
  auto* undo = s.panel->AddComponent<Tinctor::PaintUndoManager>();
  EXPECT_EQ(Contents(elsewhere / "1.bytes"), "a file of someone else");
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(s.Folder()))) << "a folder of its own, not the link";
  EXPECT_EQ(log.Count("moved aside"), 1);

  s.Dots(10);
  undo->WaitForSnapshotWrites();
  EXPECT_EQ(Contents(elsewhere / "1.bytes"), "a file of someone else");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.SnapshotFile(1))));
}

TEST(UndoCacheSafety, LinksInsideTheFolderAreNeverWrittenThroughOrFollowed) {
  UndoScene s;
  s.undo->snapshotsKeptInMemory = 0;  // every undo reads the files
  const fs::path outside = s.dir.path() / "precious.txt";
  std::ofstream(outside) << "keep me";
  // A link under the name of the next snapshot, and one under a name the cache never uses.
  fs::create_symlink(outside, s.SnapshotFile(1));
  fs::create_symlink(outside, s.Folder() / "stray.bytes");
  auto canvases = s.Dots(12);
  s.undo->WaitForSnapshotWrites();
  EXPECT_EQ(Contents(outside), "keep me");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.SnapshotFile(1))));

  // The snapshot swapped for a link to a copy of it is not read through the link.
  fs::copy_file(s.SnapshotFile(1), s.dir.path() / "copy.bytes");
  fs::remove(s.SnapshotFile(1));
  fs::create_symlink(s.dir.path() / "copy.bytes", s.SnapshotFile(1));
  LogCapture log;
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[11], 40));
  EXPECT_EQ(log.Count("cannot be read back"), 1);

  s.undo->ClearSteps();
  EXPECT_EQ(Contents(outside), "keep me");
  EXPECT_TRUE(fs::exists(s.dir.path() / "copy.bytes"));
}

TEST(UndoCacheSafety, FifoInPlaceOfASnapshotDoesNotHoldUndoUp) {
  UndoScene s;
  s.undo->snapshotsKeptInMemory = 0;
  auto canvases = s.Dots(12);
  s.undo->WaitForSnapshotWrites();
  fs::remove(s.SnapshotFile(1));
  ASSERT_EQ(::mkfifo(s.SnapshotFile(1).c_str(), 0600), 0);
  LogCapture log;
  s.undo->UndoLastStep();  // would wait forever for a writer on the FIFO
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[11], 40));
  EXPECT_EQ(log.Count("is not a regular file"), 1);
  EXPECT_EQ(log.Count("cannot be read back"), 1);
}

// Files of the right size and form that are not what was written: another snapshot's file, or other bytes.
TEST(UndoCacheSafety, SnapshotFileWithOtherContentIsNotShown) {
  struct Case {
    const char* name;
    std::function<void(UndoScene&)> tamper;
  };
  const std::vector<Case> cases = {
      {"the file of another snapshot", [](UndoScene& s) { fs::copy_file(s.SnapshotFile(1), s.SnapshotFile(2), fs::copy_options::overwrite_existing); }},
      {"a well-formed file of another picture",
       [](UndoScene& s) {
         const Bytes other(s.paint->pixels.size(), 99);
         const Bytes file = Tinctor::SnapshotCodec::Encode(other);
         std::ofstream(s.SnapshotFile(2), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                  static_cast<std::streamsize>(file.size()));
       }},
      {"one byte changed",
       [](UndoScene& s) {
         std::fstream f(s.SnapshotFile(2), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(20);
         f.put('\x5a');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoScene s;
    s.undo->snapshotsKeptInMemory = 0;
    auto canvases = s.Dots(21);
    s.undo->WaitForSnapshotWrites();
    c.tamper(s);
    LogCapture log;
    s.undo->UndoLastStep();  // would restore snapshot 2
    EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[20], 40));
    EXPECT_EQ(log.Count("cannot be read back"), 1);
  }
}

TEST(UndoCacheSafety, CodecRoundTripsAndRefusesDamage) {
  Bytes canvas(4 * 37 * 5 + 3);
  for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<std::uint8_t>(i % 97 < 60 ? 255 : i * 7);
  const Bytes file = Tinctor::SnapshotCodec::Encode(canvas);
  Bytes out;
  ASSERT_TRUE(Tinctor::SnapshotCodec::Decode(file, canvas.size(), out));
  EXPECT_EQ(out, canvas);
  EXPECT_FALSE(Tinctor::SnapshotCodec::Decode(file, canvas.size() + 4, out)) << "another canvas size";
  EXPECT_FALSE(Tinctor::SnapshotCodec::Decode(Bytes(file.begin(), file.end() - 1), canvas.size(), out));
  EXPECT_FALSE(Tinctor::SnapshotCodec::Decode(canvas, canvas.size(), out)) << "raw bytes are no snapshot file";
}

}  // namespace

namespace {

// Over its budget the cache thins out older snapshots; every undo still gives exactly the remaining steps.
TEST(UndoCacheSafety, CacheOverItsBudgetIsThinnedAndUndoStaysExact) {
  UndoScene s(40, 32, 2);
  s.undo->snapshotsKeptInMemory = 0;
  auto canvases = s.Dots(4);
  s.undo->WaitForSnapshotWrites();
  const std::size_t one = s.undo->SnapshotBytesOnDisk() / 2;
  s.undo->snapshotCacheBudget = 5 * one;  // room for about five snapshots of this canvas
  for (int i = 5; i <= 40; ++i) {
    s.Dot(i);
    canvases.push_back(s.paint->pixels);
  }
  s.undo->WaitForSnapshotWrites();
  s.Dot(41);  // learns the sizes of the last writes and thins
  canvases.push_back(s.paint->pixels);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(s.Folder())) files += entry.is_regular_file();
  EXPECT_LE(files, 7u);
  EXPECT_GE(files, 2u);
  EXPECT_LE(s.undo->SnapshotBytesOnDisk(), 6 * one);
  for (std::size_t k = canvases.size() - 1; k-- > 0;) {
    s.undo->UndoLastStep();
    ASSERT_TRUE(SameCanvas(s.paint->pixels, canvases[k], 40)) << "after undoing step " << k + 1;
  }
}

}  // namespace
