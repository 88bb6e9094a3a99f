/*
 * Paints numbered dot steps into an UndoScene, undoes, redoes or clears them through the
 * PaintUndoManager, and compares the canvas with copies kept after each step. Dots returns those
 * copies with the base picture at index 0, so canvases[k] is what k steps must give. Snapshot
 * files are written apart from the painting, so tests that read one first call
 * WaitForSnapshotWrites. A LogCapture is usually created after the set-up, so that its exact texts
 * and counts show which path the call took.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UndoFixture.h"
#include "engine/core/Log.h"
#include "paint/undo/SnapshotCodec.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using undo_test::Bytes;
using undo_test::SameCanvas;
using undo_test::UndoScene;

// A file that cannot be opened gives an empty result, not an error.
Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The canvas a snapshot file holds, or nothing when it does not decode to a canvas of that size.
Bytes SnapshotCanvas(const std::filesystem::path& path, std::size_t size) {
  Bytes canvas;
  // Clearing makes a failed decode compare unequal to a real canvas, whatever Decode left in the
  // buffer.
  if (!Tinctor::SnapshotCodec::Decode(FileBytes(path), size, canvas)) canvas.clear();
  return canvas;
}

// Keeps the order of the lines, so a test can compare the whole log and also catch an extra or
// misplaced message.
std::vector<std::string> Texts(const LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& l : log.Lines()) out.push_back(l.text);
  return out;
}

TEST(UndoHistory, CreationFindsTheEngineAndPreparesTheFolder) {
  UndoScene s;
  EXPECT_EQ(s.undo->paintEngine, s.paint);
  EXPECT_TRUE(s.paint->undoEnabled);
  EXPECT_EQ(s.paint->undoController, s.undo);
  EXPECT_TRUE(std::filesystem::is_directory(s.Folder()));
  // The largest signed 32-bit value: in effect no limit until a test lowers it.
  EXPECT_EQ(s.undo->stackDepth, 2147483647);
}

TEST(UndoHistory, CreationEmptiesTheFolderOfAnEarlierRun) {
  // The scene starts without a manager so that the folder can be filled before one is created.
  UndoScene s(40, 32, 10, false);
  std::filesystem::create_directories(s.Folder());
  // Each temporary stream closes at the end of its statement, so the files are on disk before the
  // manager starts. The .txt file shows that more than snapshot names are removed.
  for (const char* name : {"1.bytes", "7.bytes", "other.txt"}) std::ofstream(s.Folder() / name) << "old";
  s.panel->AddComponent<Tinctor::PaintUndoManager>();
  EXPECT_TRUE(std::filesystem::is_empty(s.Folder()));
}

TEST(UndoHistory, CreationWithoutAnEngineLogsAnError) {
  UndoScene s(40, 32, 10, false);
  // The scene does hold a Tinctor, but on another object, and the manager must not pick that one
  // up.
  engine::GameObject* other = s.eng.activeScene().CreateObject("Elsewhere");
  LogCapture log;
  auto* undo = other->AddComponent<Tinctor::PaintUndoManager>();
  EXPECT_EQ(undo->paintEngine, nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "TNC: PaintUndoManger Cant find paint engine!"));
  // Without an engine the step is still stacked, and undoing it still moves it to the redo stack.
  undo->AddStep(std::make_shared<Tinctor::UStep>());
  undo->UndoLastStep();  // nothing to restore, and no crash
  EXPECT_EQ(undo->RedoCount(), 1u);
}

TEST(UndoHistory, MissingStepAndFullStackAreRefused) {
  UndoScene s;
  LogCapture log;
  s.undo->AddStep(nullptr);
  // The text says ERROR, yet the line is logged at Info level.
  EXPECT_TRUE(log.Has(LogLevel::Info, "TNC: ERROR IN ADDING NEW STEP!"));
  EXPECT_EQ(s.undo->StepCount(), 0u);

  s.undo->stackDepth = 3;
  // With a depth of 3 the first three dots are stacked; the fourth is refused and logs the single
  // StackFull line.
  s.Dots(4);
  EXPECT_EQ(s.undo->StepCount(), 3u);
  EXPECT_TRUE(s.undo->stackFull);
  EXPECT_EQ(log.Count("TNC: StackFull"), 1);
  s.undo->ClearSteps();
  EXPECT_FALSE(s.undo->stackFull);
}

TEST(UndoHistory, SnapshotsAreNumberedFilesOfTheCanvas) {
  UndoScene s;
  // With a frequency of 10, snapshot 1 follows step 10 and snapshot 2 follows step 20, hence
  // canvases[10] and canvases[20] below.
  auto canvases = s.Dots(20);
  s.undo->WaitForSnapshotWrites();
  EXPECT_EQ(s.undo->totalSnaps, 2);
  EXPECT_EQ(s.undo->UndoSnapshots(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(SnapshotCanvas(s.SnapshotFile(1), canvases[10].size()), canvases[10]);
  EXPECT_EQ(SnapshotCanvas(s.SnapshotFile(2), canvases[20].size()), canvases[20]);
  EXPECT_FALSE(std::filesystem::exists(s.SnapshotFile(3)));
}

TEST(UndoHistory, UndoingTheStepThatMadeTheOnlySnapshotGoesBackToTheBase) {
  UndoScene s;
  auto canvases = s.Dots(10);
  LogCapture log;
  s.undo->UndoLastStep();
  // The file must be gone as soon as the undo returns, although the test never waited for it to be
  // written.
  EXPECT_FALSE(std::filesystem::exists(s.SnapshotFile(1)));
  EXPECT_EQ(s.undo->totalSnaps, 0);
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[9], 40));
  EXPECT_TRUE(s.TextureShowsCanvas());
  EXPECT_TRUE(log.Has(LogLevel::Info, "asdsadsa"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "NUM OF SNAPS 9"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "TMP COUNT 9"));
  // One line for each replayed step: ten steps less the undone one, all redrawn from the base.
  EXPECT_EQ(log.Count("Add to tmp stack!"), 9);
}

TEST(UndoHistory, UndoWithoutSnapshotsRedrawsFromTheBase) {
  UndoScene s;
  auto canvases = s.Dots(5);
  LogCapture log;
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[4], 40));
  EXPECT_TRUE(log.Has(LogLevel::Info, "asdsadsa"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "TMP COUNT 4"));
}

TEST(UndoHistory, TwelveStepsWithFrequencyTenUseSnapshotOne) {
  UndoScene s;
  auto canvases = s.Dots(12);
  LogCapture log;
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[11], 40));
  // Eleven steps remain and snapshot 1 covers ten of them, so just one is replayed on top of it.
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"sdfsdfsdfsdfdsfd", "Add to tmp stack!", "UNDO WITH SC",
                                                  "TMP COUNT 1"}));
  log.Clear();
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[10], 40));
  // Ten steps remain, exactly what snapshot 1 holds, so nothing is replayed.
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"sdfsdfsdfsdfdsfd", "NO UNDO WITH SC", "TMP COUNT 0"}));
  // Step 10 is still in the history, so its snapshot must stay.
  EXPECT_EQ(s.undo->totalSnaps, 1);
  s.undo->WaitForSnapshotWrites();
  EXPECT_TRUE(std::filesystem::exists(s.SnapshotFile(1)));
}

TEST(UndoHistory, EmptyStacksChangeAndLogNothing) {
  UndoScene s;
  const Bytes before = s.paint->pixels;
  LogCapture log;
  s.undo->UndoLastStep();
  s.undo->RedoLastStep();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(s.paint->pixels, before);
  EXPECT_FALSE(s.undo->doingWork);
}

TEST(UndoHistory, BusyHistoryIgnoresRequests) {
  UndoScene s;
  s.Dots(2);
  // Sets by hand the flag that marks an undo or redo in progress; both requests must then return
  // without moving a step.
  s.undo->doingWork = true;
  s.undo->UndoLastStep();
  EXPECT_EQ(s.undo->StepCount(), 2u);
  s.undo->doingWork = false;
  s.undo->UndoLastStep();
  s.undo->doingWork = true;
  s.undo->RedoLastStep();
  EXPECT_EQ(s.undo->RedoCount(), 1u);
}

TEST(UndoHistory, RedoGivesTheStepBackAndANewStepEmptiesTheRedoStack) {
  UndoScene s;
  auto canvases = s.Dots(3);
  // Two undos leave one step done and two to redo, so the redo below must bring back canvases[2]
  // and not the last picture.
  s.undo->UndoLastStep();
  s.undo->UndoLastStep();
  LogCapture log;
  s.undo->RedoLastStep();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Redo STEP EXEC"));
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[2], 40));
  EXPECT_TRUE(s.TextureShowsCanvas());
  EXPECT_EQ(s.undo->StepCount(), 2u);
  EXPECT_EQ(s.undo->RedoCount(), 1u);
  s.Dot(50);
  EXPECT_EQ(s.undo->RedoCount(), 0u);
  // Redo now has nothing to paste over the new dot.
  const Bytes withNewDot = s.paint->pixels;
  s.undo->RedoLastStep();
  EXPECT_EQ(s.paint->pixels, withNewDot);
  EXPECT_EQ(s.undo->StepCount(), 3u);
}

TEST(UndoHistory, RedoOfAStickerStepOnlyDropsIt) {
  UndoScene s;
  s.Dots(2);
  auto sticker = std::make_shared<Tinctor::UStep>();
  // Type -2 is a sticker step, which paints nothing on the canvas.
  sticker->type = -2;
  sticker->sticker = s.eng.activeScene().CreateObject("Sticker");
  s.undo->AddStep(sticker);
  s.undo->UndoLastStep();
  const Bytes before = s.paint->pixels;
  s.undo->RedoLastStep();
  EXPECT_EQ(s.undo->RedoCount(), 0u);
  // The two dots remain: the sticker step leaves the redo stack without returning to the history.
  EXPECT_EQ(s.undo->StepCount(), 2u);
  EXPECT_EQ(s.paint->pixels, before);
}

TEST(UndoHistory, RedoWritesTheSnapshotAddStepWould) {
  UndoScene s;
  auto canvases = s.Dots(10);
  s.undo->UndoLastStep();
  EXPECT_EQ(s.undo->totalSnaps, 0);
  // The history is back at ten steps, so the snapshot deleted by the undo has to be written again
  // under the same number.
  s.undo->RedoLastStep();
  s.undo->WaitForSnapshotWrites();
  EXPECT_EQ(s.undo->totalSnaps, 1);
  EXPECT_EQ(SnapshotCanvas(s.SnapshotFile(1), canvases[10].size()), canvases[10]);
  s.Dot(11);
  // This undo leaves ten steps, so a wrong snapshot from the redo would show in the picture.
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[10], 40));
}

TEST(UndoHistory, ClearStepsForgetsEverythingAndEmptiesTheFolder) {
  UndoScene s;
  s.Dots(23);
  // One undo puts a step on the redo stack, so that clearing has both stacks to empty.
  s.undo->UndoLastStep();
  const Bytes canvas = s.paint->pixels;
  std::ofstream(s.Folder() / "stray.bytes") << "x";
  s.undo->ClearSteps();
  EXPECT_EQ(s.undo->StepCount(), 0u);
  EXPECT_EQ(s.undo->RedoCount(), 0u);
  EXPECT_EQ(s.undo->totalSnaps, 0);
  EXPECT_TRUE(s.undo->UndoSnapshots().empty());
  EXPECT_TRUE(std::filesystem::is_empty(s.Folder()));
  // Clearing forgets the history but leaves the painting as it is.
  EXPECT_EQ(s.paint->pixels, canvas);
  // Numbering starts again at 1.
  s.Dots(10);
  s.undo->WaitForSnapshotWrites();
  EXPECT_TRUE(std::filesystem::exists(s.SnapshotFile(1)));
}

TEST(UndoHistory, SnapshotFrequencyBelowOneActsAsOne) {
  UndoScene s(40, 32, 0);
  LogCapture log;
  auto canvases = s.Dots(3);
  // A frequency of 0 works as 1, so each of the three steps makes a snapshot, while the warning
  // comes once and not per step.
  EXPECT_EQ(s.undo->totalSnaps, 3);
  EXPECT_EQ(log.Count("snapshotFrequency must be at least 1"), 1);
  s.undo->UndoLastStep();
  EXPECT_TRUE(SameCanvas(s.paint->pixels, canvases[2], 40));
}

}  // namespace

namespace {

// Each change of the history is heard once, as it happens, and requests that change nothing raise nothing; a
// listener whose owner is gone is no longer called.
TEST(UndoHistory, EveryChangeRaisesItsEventOnce) {
  UndoScene s;
  // One letter per event, so the string checks both the number of events and their order.
  std::string heard;
  s.undo->stepAdded.AddListener([&] { heard += "a"; });
  s.undo->undone.AddListener([&] { heard += "u"; });
  s.undo->redone.AddListener([&] { heard += "r"; });
  s.undo->cleared.AddListener([&] { heard += "c"; });
  auto owner = std::make_shared<int>(0);
  int owned = 0;
  s.undo->AddHistoryListener(owner, [&] { ++owned; });

  s.undo->RedoLastStep();
  s.undo->UndoLastStep();
  EXPECT_EQ(heard, "");
  s.Dots(2);
  s.undo->UndoLastStep();
  s.undo->RedoLastStep();
  s.undo->doingWork = true;
  s.undo->UndoLastStep();
  s.undo->doingWork = false;
  // Two dots, one undo and one redo. The redo puts a step back without raising stepAdded, and the
  // busy undo adds no letter.
  EXPECT_EQ(heard, "aaur");
  EXPECT_EQ(owned, 4);
  owner.reset();
  s.undo->ClearSteps();
  EXPECT_EQ(heard, "aaurc");
  // Clearing raised its event, as the c shows, but the listener tied to the released owner stayed
  // at four calls.
  EXPECT_EQ(owned, 4);
}

}  // namespace
