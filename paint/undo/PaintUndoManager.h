#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Listeners.h"
#include "paint/undo/PaintRecording.h"
#include "paint/undo/ReplayEngineGuard.h"
#include "paint/undo/SnapshotFiles.h"
#include "paint/undo/UStep.h"

namespace engine {
class Transform;
}

namespace Tinctor {

class Tinctor;

// The undo history of one canvas, on the canvas object next to its Tinctor. Steps are stacked as they are
// handed over; every snapshotFrequency steps the whole canvas goes to a numbered file in
// persistentDataPath + "/TNC_cashe". Undo puts back the newest readable snapshot (or the engine's base
// picture) and replays the steps recorded after it; undone steps go to a redo stack.
class PaintUndoManager : public engine::Component {
public:
  Tinctor* paintEngine = nullptr;
  bool doingWork = false;
  std::int32_t stackDepth = 2147483647;
  bool stackFull = false;
  engine::ObjectTemplate stickerPrefab;             // declared for the scene, not used here
  engine::Transform* stickersHolder = nullptr;      // declared for the scene, not used here
  engine::Transform* stickerButtonsHolder = nullptr;  // declared for the scene, not used here
  std::int32_t snapshotFrequency = 10;
  std::int32_t totalSnaps = 0;
  std::int32_t snapCounter = 0;
  std::int32_t numberOfStepsSinceLastSnapshot = 0;
  // The newest snapshots are also kept in memory as plain canvases, so that the undos that restore them do not
  // read and decode their files.
  std::int32_t snapshotsKeptInMemory = 2;
  // Most bytes the snapshot files may take on disk; beyond it older snapshots are thinned out (undo then
  // replays more steps from the snapshot before them), the newest two always stay.
  std::size_t snapshotCacheBudget = std::size_t{48} << 20;

  // Raised after a step was added to the history, after a step was undone, after an undone step was drawn again,
  // and after the history was cleared, so that what shows or keeps the history hears of each change.
  engine::Listeners<> stepAdded;
  engine::Listeners<> undone;
  engine::Listeners<> redone;
  engine::Listeners<> cleared;
  // Adds one handler to all four.
  void AddHistoryListener(std::weak_ptr<const void> owner, const std::function<void()>& handler);

  PaintUndoManager();
  ~PaintUndoManager() override;

  // Called once when the component is created: finds the engine and empties (or creates) the cache folder.
  void Awake() override;

  // Records one finished step (already drawn into the canvas); writes a snapshot every snapshotFrequency steps.
  void AddStep(std::shared_ptr<UStep> step);
  // Undoes the newest step: the canvas shows exactly the remaining steps, sticker steps act on their sticker.
  void UndoLastStep();
  // Redoes the most recently undone paint step; an undone sticker step is dropped.
  void RedoLastStep();
  // Forgets the history, the redo stack and every snapshot; the canvas is left as it is.
  void ClearSteps();
  // Writes the canvas as the next numbered snapshot (the file itself is written on a worker thread).
  void MakeSnapshot();
  // Makes the newest readable snapshot the canvas; older snapshots, then the base picture, stand in for one that
  // cannot be read.
  void LoadSnapshot();
  // Discards the newest snapshot and its file.
  void ClearSnapshot();
  // Discards every snapshot and empties the cache folder.
  void ClearSnapshots();

  // Replay (UndoReplay.cpp). Redraws the numberOfStepsSinceLastSnapshot newest steps onto the restored canvas,
  // oldest first, uploads the canvas once and gives the engine back its settings.
  void UndoRedrawSteps();
  // Line strokes without a recording: one finger's positions, or every finger of a multi-touch stroke.
  void DrawMultiTouchLine(const UStep& tmp);
  void DrawSingleTouchLine(const UStep& tmp);
  // Sticker steps: put back the old transform, show a deleted sticker again, hide a placed one.
  void UpdateStickerTransform(const UStep& tmp);
  void InstantiateSticker(const UStep& tmp);
  void DeleteSticker(const UStep& tmp);

  // Number of steps on the history and on the redo stack.
  std::size_t StepCount() const { return steps.size(); }
  // The steps on the history, oldest first (undone ones are not among them).
  const std::vector<std::shared_ptr<UStep>>& Steps() const { return steps; }
  std::size_t RedoCount() const { return redoSteps.size(); }
  // Names of the snapshots, oldest first.
  const std::vector<std::string>& UndoSnapshots() const { return undoSnapshots; }
  // The folder of the snapshot files.
  std::string CacheFolder() const;
  // Replaces where snapshot files are kept (tests put failing stores here); pending writes end first.
  void SetSnapshotFiles(std::unique_ptr<SnapshotFiles> files);
  // Waits until every snapshot file queued so far has been written.
  void WaitForSnapshotWrites();
  // Bytes of the snapshot files written and still kept.
  std::size_t SnapshotBytesOnDisk();
  // Calls drawn while no step was open; the next step takes them over (paint/undo/StrokeRecorder.h).
  PaintRecording& PendingRecording() { return pending_; }
  // Shared copies of brush, tile and mask bytes for the recordings of this history.
  BytesPool& SharedBytes() { return bytesPool_; }

private:
  struct Snapshot {
    std::int32_t stepCount = 0;  // steps on the history when it was taken
    bool readable = true;        // false once its write or read failed
    std::shared_ptr<SnapshotWriter::Ticket> write;
    // What was written: a file that reads back as anything else is not this snapshot.
    std::uint32_t checksum = 0;
    std::size_t fileSize = 0;
    std::shared_ptr<Bytes> canvas;  // the picture itself, while it is one of the newest or its file is written
    // Instead of canvas, when the picture was the engine's base picture (nothing painted yet): that buffer, shared.
    std::shared_ptr<const Bytes> base;
    std::shared_ptr<const Bytes> Picture() const { return canvas ? canvas : base; }
  };

  // Puts the newest readable snapshot taken at no more than maxSteps steps (or the base picture) into the canvas;
  // returns the step count of the picture restored, or -1 when there was none to restore.
  std::int32_t RestorePicture(std::int32_t maxSteps);
  bool ReadSnapshot(std::size_t index);
  bool RestoreBasePicture();
  // Learns the outcome of finished (or, with wait, of all) snapshot writes.
  void CollectWrites(bool wait);
  // Removes older snapshot files while the written ones take more than snapshotCacheBudget, always the one whose
  // neighbours lie closest together, so that what is left stays spread over the history.
  void ThinSnapshots();
  void SettleWrite(Snapshot& snapshot, const std::string& name, bool wait);
  // snapshotFrequency, or 1 (logged once) when it is below 1.
  std::int32_t Frequency();
  void ResetCacheFolder();
  // Paint of a stroke not yet handed over is not in the history: an undo erases it from the canvas, and redo or a
  // cleared history leave it out too, so no later step may take its calls over.
  void ForgetUnfinishedPaint();
  // Draws one step into the canvas; redo follows the redo variant of the table for steps without a recording.
  void DrawStep(const UStep& step, ReplayEngineGuard& guard, bool forRedo);
  void UploadCanvas();
  // A replay swaps lock masks in and out behind the fills' back: the next marking fill must not trust the
  // mask the engine holds afterwards to be the one a fill made.
  void ForgetReplayedLockMask();

  std::vector<std::shared_ptr<UStep>> steps;
  std::vector<std::shared_ptr<UStep>> redoSteps;
  std::vector<std::string> undoSnapshots;
  std::vector<Snapshot> snapshots_;  // parallel to undoSnapshots

  std::unique_ptr<SnapshotFiles> files_;
  std::unique_ptr<SnapshotWriter> writer_;
  Bytes readBuffer_;  // the canvas read from a snapshot; swapped with pixels, so undo does not allocate
  Bytes fileBuffer_;  // a snapshot file as read
  std::vector<std::shared_ptr<Bytes>> spareCanvases_;  // buffers of canvases no longer kept, for reuse
  // A shared copy of the canvas, in a reused buffer when there is one.
  std::shared_ptr<Bytes> CopyCanvas(const Bytes& canvas);
  // Lets go of the canvases of all but the newest snapshotsKeptInMemory snapshots.
  void KeepNewestInMemory();
  // Keeps the buffer of a canvas let go of for a later copy.
  void Spare(std::shared_ptr<Bytes> canvas);
  PaintRecording pending_;
  BytesPool bytesPool_;
  bool writeFailureReported_ = false;
  bool frequencyReported_ = false;
  bool thinningReported_ = false;
};

}  // namespace Tinctor
