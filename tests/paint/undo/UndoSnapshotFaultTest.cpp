// Snapshot files that cannot be written or read back never corrupt the picture: undo falls back to an older
// snapshot or the base picture and replays more steps, and says so once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/undo/SnapshotFiles.h"

namespace {

using engine::LogCapture;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;
namespace fs = std::filesystem;

// Undoes every step, checking each picture against the live one.
void ExpectUndoAllTheWay(UndoScene& s, const std::vector<Bytes>& canvases) {
  // The index is lowered before the body runs: 26 pictures from 25 steps give k from 24 down to 0,
  // that is 25 undos. The list must hold at least the base picture, since the size is unsigned and
  // would wrap at zero.
  for (std::size_t k = canvases.size() - 1; k-- > 0;) {
    s.undo->UndoLastStep();
    ASSERT_TRUE(SameCanvas(s.paint->pixels, canvases[k], 40)) << "after undoing step " << k + 1;
  }
}

TEST(UndoSnapshotFaults, FolderReplacedByAFileFailsEveryWriteAndUndoStillWorks) {
  UndoScene s;
  fs::remove_all(s.Folder());
  // A plain file now has the folder's name, so no snapshot can be created below that path.
  std::ofstream(s.Folder()) << "not a folder";
  LogCapture log;
  auto canvases = s.Dots(25);
  // Waiting here lets both writes, for steps 10 and 20, fail before the first undo. Two failures
  // in a row still count as one message, and a snapshot that was never written is not tried for
  // reading.
  s.undo->WaitForSnapshotWrites();
  ExpectUndoAllTheWay(s, canvases);
  EXPECT_EQ(log.Count("cannot be written"), 1);
  EXPECT_EQ(log.Count("cannot be read back"), 0);
}

TEST(UndoSnapshotFaults, UnusableFolderAtCreationIsLogged) {
  // The scene starts without undo so that the path can be blocked before the manager is created.
  // The manager must attach itself to the engine even so.
  UndoScene s(40, 32, 10, false);
  std::ofstream(s.Folder()) << "not a folder";
  LogCapture log;
  auto* undo = s.panel->AddComponent<Tinctor::PaintUndoManager>();
  EXPECT_EQ(log.Count("undo cache folder"), 1);
  EXPECT_EQ(undo, s.paint->undoController);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

TEST(UndoSnapshotFaults, DamagedSnapshotIsPassedOverOnce) {
  const std::vector<Damage> damages = {
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); }},
      {"too long", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
      {"missing", [](const fs::path& p) { fs::remove(p); }},
      {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    UndoScene s;
    s.undo->snapshotsKeptInMemory = 0;  // every undo reads the files
    auto canvases = s.Dots(21);
    // The damage has to come after the writer is done, or a late write could put a sound file
    // back.
    s.undo->WaitForSnapshotWrites();
    damage.apply(s.SnapshotFile(2));
    LogCapture log;
    // Step 21 would restore snapshot 2; snapshot 1 and steps 11 to 20 stand in for it.
    s.undo->UndoLastStep();
    EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[20], 40));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "TMP COUNT 10"));
    EXPECT_EQ(log.Count("cannot be read back"), 1);
    // Step 21 is already undone, so its picture is left out of the list. The message count stays
    // at 1 afterwards: a snapshot found damaged is not tried again.
    ExpectUndoAllTheWay(s, std::vector<Bytes>(canvases.begin(), canvases.end() - 1));
    EXPECT_EQ(log.Count("cannot be read back"), 1);
  }
}

TEST(UndoSnapshotFaults, EverySnapshotDamagedFallsBackToTheBasePicture) {
  UndoScene s;
  s.undo->snapshotsKeptInMemory = 0;
  auto canvases = s.Dots(25);
  s.undo->WaitForSnapshotWrites();
  fs::resize_file(s.SnapshotFile(1), 10);
  fs::remove(s.SnapshotFile(2));
  LogCapture log;
  // An intact snapshot 2 would leave only steps 21 to 24 to replay. With both files damaged, all
  // 24 are drawn from the base picture, and each file is reported once.
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[24], 40));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "TMP COUNT 24"));
  EXPECT_EQ(log.Count("cannot be read back"), 2);
}

// Writes that fail on command; the rest go to the folder.
class SwitchableFiles : public Tinctor::FolderSnapshotFiles {
public:
  using FolderSnapshotFiles::FolderSnapshotFiles;
  // Atomic because the test changes these while snapshot writes may be running. The delay comes
  // before the check, so a switch made during the wait still affects that write.
  std::atomic<bool> failWrites{false};
  std::atomic<int> writeDelayMs{0};
  bool Write(const std::string& name, std::span<const std::uint8_t> data) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(writeDelayMs.load()));
    return !failWrites && FolderSnapshotFiles::Write(name, data);
  }
};

TEST(UndoSnapshotFaults, WriteFailuresAreLoggedOncePerRun) {
  UndoScene s(40, 32, 2);
  auto owned = std::make_unique<SwitchableFiles>(s.Folder());
  // The manager takes ownership below; this pointer stays valid only as long as the manager keeps
  // the object.
  SwitchableFiles* files = owned.get();
  s.undo->SetSnapshotFiles(std::move(owned));
  LogCapture log;
  files->failWrites = true;
  auto canvases = s.Dots(6);  // three failing snapshots
  s.undo->WaitForSnapshotWrites();
  // With a snapshot every second step, step 7 makes none. Step 8 then writes well and ends the run
  // of failures, so the failure at step 10 is logged anew and the total becomes 2.
  s.Dot(7);
  EXPECT_EQ(log.Count("cannot be written"), 1);
  files->failWrites = false;
  s.Dot(8);
  s.undo->WaitForSnapshotWrites();
  s.Dot(9);
  files->failWrites = true;
  s.Dot(10);
  s.undo->WaitForSnapshotWrites();
  s.Dot(11);
  EXPECT_EQ(log.Count("cannot be written"), 2);
}

TEST(UndoSnapshotFaults, UndoReadsASnapshotOnlyOnceItsFileIsComplete) {
  UndoScene s;
  auto owned = std::make_unique<SwitchableFiles>(s.Folder());
  owned->writeDelayMs = 60;
  s.undo->SetSnapshotFiles(std::move(owned));
  auto canvases = s.Dots(11);
  LogCapture log;
  // Step 11 came right after the snapshot at step 10, so the undo needs exactly that snapshot and
  // no replay, hence a count of 0. It must wait for the slow write and not take an unfinished file
  // for a damaged one.
  s.undo->UndoLastStep();  // snapshot 1 is still being written
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[10], 40));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "TMP COUNT 0"));
  EXPECT_EQ(log.Count("cannot be"), 0);
  s.undo->UndoLastStep();  // the step that made it: the base picture and nine steps
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[9], 40));
  EXPECT_FALSE(fs::exists(s.SnapshotFile(1)));
}

TEST(UndoSnapshotFaults, UndoingAStepWhoseSnapshotIsStillQueuedDropsTheWrite) {
  UndoScene s;
  auto owned = std::make_unique<SwitchableFiles>(s.Folder());
  owned->writeDelayMs = 60;
  s.undo->SetSnapshotFiles(std::move(owned));
  auto canvases = s.Dots(20);  // snapshot 2 waits behind snapshot 1
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[19], 40));
  // Only after the queue is empty does the missing file prove anything; before that it might
  // simply not have been written yet.
  s.undo->WaitForSnapshotWrites();
  EXPECT_FALSE(fs::exists(s.SnapshotFile(2)));
  EXPECT_TRUE(fs::exists(s.SnapshotFile(1)));
}

}  // namespace
