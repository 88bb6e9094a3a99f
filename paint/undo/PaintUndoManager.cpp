/*
 * Keeps the history as steps plus whole-canvas snapshots, and undoes by restoring an older picture
 * and replaying the steps after it. AddStep takes over calls drawn before the step, empties the
 * redo stack and may trigger MakeSnapshot, whose file write is tracked by a ticket. CollectWrites
 * learns how those writes ended and thins old files to the budget. RestorePicture falls back from
 * snapshot to snapshot and at last to the base picture, while redo draws its one step onto the
 * present canvas. undoSnapshots and snapshots_ are matched by index, so they must grow and shrink
 * together.
 */
#include "paint/undo/PaintUndoManager.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "engine/resources/Compression.h"
#include "paint/undo/SnapshotCodec.h"

namespace Tinctor {

namespace {

using engine::Log;

// Four bytes a pixel: 512 by 256 gives 524288. The multiplication is done in size_t, not in 32-bit
// integers. A result of 0 means there is no usable canvas size, and the restoring methods then
// refuse to work.
std::size_t CanvasBytes(const Tinctor& e) {
  return e.texWidth > 0 && e.texHeight > 0 ? std::size_t{4} * static_cast<std::size_t>(e.texWidth) *
                                                 static_cast<std::size_t>(e.texHeight)
                                           : 0;
}

}  // namespace

// The writer has no store until Awake or SetSnapshotFiles gives it one.
PaintUndoManager::PaintUndoManager() : writer_(std::make_unique<SnapshotWriter>(nullptr)) {}

PaintUndoManager::~PaintUndoManager() = default;

std::string PaintUndoManager::CacheFolder() const {
  return gameObject() ? engine().application.persistentDataPath + "/TNC_cashe" : std::string("TNC_cashe");
}

void PaintUndoManager::Awake() {
  steps.clear();
  redoSteps.clear();
  undoSnapshots.clear();
  snapshots_.clear();
  if (!paintEngine) {
    paintEngine = gameObject()->GetComponent<Tinctor>();
    if (paintEngine) {
      paintEngine->undoEnabled = true;
      paintEngine->undoController = this;
    } else {
      Log::Error("TNC: PaintUndoManger Cant find paint engine!");
    }
  }
  // A store set through SetSnapshotFiles before this point is kept; the folder store is only the
  // default.
  if (!files_) {
    files_ = std::make_unique<FolderSnapshotFiles>(CacheFolder());
    writer_->SetFiles(files_.get());
  }
  ResetCacheFolder();
}

void PaintUndoManager::SetSnapshotFiles(std::unique_ptr<SnapshotFiles> files) {
  // The writer is switched over first, because the assignment below destroys the store it used
  // until now.
  writer_->SetFiles(files.get());
  files_ = std::move(files);
}

void PaintUndoManager::WaitForSnapshotWrites() { writer_->WaitAll(); }

// Files still being written are left out, since fileSize is filled in only when SettleWrite
// collects the result.
std::size_t PaintUndoManager::SnapshotBytesOnDisk() {
  CollectWrites(false);
  std::size_t total = 0;
  for (const Snapshot& snapshot : snapshots_)
    if (snapshot.readable && !snapshot.write) total += snapshot.fileSize;
  return total;
}

void PaintUndoManager::ResetCacheFolder() {
  if (!files_) return;
  std::string reason;
  if (!files_->ResetFolder(reason))
    Log::Warning("TNC: the undo cache folder " + CacheFolder() + " cannot be used (" + reason +
                 "); undo will redraw from the base picture");
}

std::int32_t PaintUndoManager::Frequency() {
  // AddStep and RedoLastStep use the result as a divisor, so 0 must not get through.
  if (snapshotFrequency >= 1) return snapshotFrequency;
  if (!frequencyReported_) Log::Warning("TNC: snapshotFrequency must be at least 1; 1 is used");
  frequencyReported_ = true;
  return 1;
}

void PaintUndoManager::AddStep(std::shared_ptr<UStep> step) {
  if (!step) {
    Log::Info("TNC: ERROR IN ADDING NEW STEP!");
    return;
  }
  // A full history turns the new step away and keeps the oldest: with stackDepth 20, the 21st step
  // is not added.
  if (static_cast<std::int64_t>(steps.size()) >= stackDepth) {
    stackFull = true;
    Log::Info("TNC: StackFull");
    return;
  }
  CollectWrites(false);
  // Calls drawn before this step was opened belong to it (a driver may start its step after the first stamp).
  if (step->type >= 0 && !pending_.empty()) {
    // The pending calls were drawn first, so the step's own recording is appended behind them and
    // replay keeps the drawing order.
    PaintRecording merged = std::move(pending_);
    merged.Append(std::move(step->recording));
    step->recording = std::move(merged);
    pending_.Clear();
  }
  // A new action ends what could be redone: redo would paste an undone step over the newer work.
  redoSteps.clear();
  steps.push_back(std::move(step));
  // The step is already on the stack, so at frequency 10 the tenth step gives a snapshot with
  // stepCount 10 that includes it.
  if (steps.size() % static_cast<std::size_t>(Frequency()) == 0) MakeSnapshot();
  stepAdded.Invoke();
}

void PaintUndoManager::AddHistoryListener(std::weak_ptr<const void> owner, const std::function<void()>& handler) {
  for (engine::Listeners<>* list : {&stepAdded, &undone, &redone, &cleared}) list->AddListener(owner, handler);
}

void PaintUndoManager::MakeSnapshot() {
  ++totalSnaps;
  const std::string name = std::to_string(totalSnaps);
  undoSnapshots.push_back(name);
  Snapshot snapshot;
  snapshot.stepCount = static_cast<std::int32_t>(steps.size());
  if (paintEngine) {
    // Steps that paint nothing (stickers) leave the canvas as the newest snapshot or the base picture has it:
    // those bytes serve, uncopied.
    const Snapshot* newest = snapshots_.empty() ? nullptr : &snapshots_.back();
    // Only a picture still in memory can be compared. With snapshotsKeptInMemory at 0 the newest
    // snapshot has let go of its own, and the choices below apply.
    const std::shared_ptr<const Bytes> newestPicture = newest && newest->readable ? newest->Picture() : nullptr;
    if (newestPicture && *newestPicture == paintEngine->pixels) {
      snapshot.canvas = newest->canvas;
      snapshot.base = newest->base;
    } else if (auto base = paintEngine->UnchangedBasePicture()) {
      snapshot.base = std::move(base);
    } else {
      snapshot.canvas = CopyCanvas(paintEngine->pixels);
    }
  }
  // Without a picture or a store the entry is still added, marked unreadable, so that both vectors
  // stay parallel and restores pass over it.
  if (snapshot.Picture() && files_)
    snapshot.write = writer_->Write(name, snapshot.Picture());
  else
    snapshot.readable = false;
  snapshots_.push_back(std::move(snapshot));
  KeepNewestInMemory();
}

void PaintUndoManager::LoadSnapshot() { RestorePicture(static_cast<std::int32_t>(steps.size())); }

void PaintUndoManager::ClearSnapshot() {
  if (undoSnapshots.empty()) return;
  Snapshot& snapshot = snapshots_.back();
  // The write is cancelled before the file is removed; a write still queued could otherwise create
  // the file again afterwards.
  if (snapshot.write) writer_->Cancel(*snapshot.write);
  if (files_) files_->Remove(undoSnapshots.back());
  Spare(std::move(snapshot.canvas));
  snapshot.base.reset();
  undoSnapshots.pop_back();
  snapshots_.pop_back();
  // Gives the number back, so the next snapshot takes the name just freed: after snapshot 3 is
  // dropped, the next one is 3 again.
  --totalSnaps;
}

void PaintUndoManager::ClearSnapshots() {
  totalSnaps = 0;
  snapCounter = 0;
  numberOfStepsSinceLastSnapshot = 0;
  for (Snapshot& snapshot : snapshots_) {
    if (snapshot.write) writer_->Cancel(*snapshot.write);
    Spare(std::move(snapshot.canvas));
  }
  undoSnapshots.clear();
  snapshots_.clear();
  ResetCacheFolder();
}

void PaintUndoManager::ClearSteps() {
  steps.clear();
  redoSteps.clear();
  stackFull = false;
  ForgetUnfinishedPaint();
  ClearSnapshots();
  cleared.Invoke();
}

void PaintUndoManager::ForgetUnfinishedPaint() {
  // Calls outside the history sit in two places: those made with no step open are in pending_,
  // those of the open step in its own recording.
  pending_.Clear();
  if (paintEngine && paintEngine->drawUndoStep) paintEngine->drawUndoStep->recording.Clear();
}

void PaintUndoManager::UndoLastStep() {
  if (doingWork || steps.empty()) return;
  doingWork = true;
  std::shared_ptr<UStep> step = std::move(steps.back());
  steps.pop_back();
  const auto c = static_cast<std::int32_t>(steps.size());
  numberOfStepsSinceLastSnapshot = 0;
  CollectWrites(false);
  ForgetUnfinishedPaint();

  // Snapshots are taken by step count, so "the undone step made the newest snapshot" is a comparison.
  const bool stepMadeNewest = !snapshots_.empty() && snapshots_.back().stepCount > c;
  std::int32_t restoredAt;
  // At frequency 10 with 14 steps, c is 13: the snapshot at 10 is restored and 3 steps are
  // replayed. With 10 steps, c is 9: the snapshot at 10 contains the undone step, so it is
  // cleared, and the base picture plus 9 steps takes its place.
  if (!stepMadeNewest && totalSnaps >= 1) {
    Log::Info("sdfsdfsdfsdfdsfd");
    restoredAt = RestorePicture(c);
    numberOfStepsSinceLastSnapshot = restoredAt < 0 ? 0 : c - restoredAt;
  } else {
    Log::Info("asdsadsa");
    while (!snapshots_.empty() && snapshots_.back().stepCount > c) ClearSnapshot();
    restoredAt = RestorePicture(c);
    numberOfStepsSinceLastSnapshot = restoredAt < 0 ? 0 : c - restoredAt;
    Log::Info("NUM OF SNAPS " + std::to_string(numberOfStepsSinceLastSnapshot));
  }

  // Sticker steps draw nothing, but the restored picture still needs the paint steps after it.
  if (restoredAt >= 0) UndoRedrawSteps();
  switch (step->type) {
    case StepType::StickerDeleted: InstantiateSticker(*step); break;
    case StepType::StickerTransformed: UpdateStickerTransform(*step); break;
    case StepType::StickerPlaced: DeleteSticker(*step); break;
    default: break;
  }
  ForgetReplayedLockMask();
  // Cleared before the listeners are told, so a handler that asks for another undo or redo is not
  // turned away by the guard at the top.
  doingWork = false;
  redoSteps.push_back(std::move(step));
  undone.Invoke();
}

void PaintUndoManager::RedoLastStep() {
  if (doingWork || redoSteps.empty()) return;
  doingWork = true;
  std::shared_ptr<UStep> step = std::move(redoSteps.back());
  redoSteps.pop_back();
  // The step has already left the redo stack, so one with a type outside 0 to 4 is gone for good,
  // and redone is not raised for it.
  if (step->type < 0 || step->type > 4 || !paintEngine) {
    doingWork = false;
    return;
  }
  CollectWrites(false);
  ForgetUnfinishedPaint();
  {
    // The inner block ends the guard's life before a snapshot is made and the listeners run.
    ReplayEngineGuard saved(*paintEngine);
    Log::Info("Redo STEP EXEC");
    step->SetPropertiesFromStep(*paintEngine);
    DrawStep(*step, saved, true);
    UploadCanvas();
  }
  ForgetReplayedLockMask();
  steps.push_back(std::move(step));
  // As AddStep would: later undos then find the picture after every multiple of snapshotFrequency.
  if (steps.size() % static_cast<std::size_t>(Frequency()) == 0) MakeSnapshot();
  doingWork = false;
  redone.Invoke();
}

// With snapshots at 10, 20 and 30 and maxSteps 25, this tries 20, then 10, then the base picture.
// A result of 0 means the base picture was restored and all steps need replaying; -1 means the
// canvas was not touched.
std::int32_t PaintUndoManager::RestorePicture(std::int32_t maxSteps) {
  if (!paintEngine) return -1;
  for (std::size_t i = snapshots_.size(); i-- > 0;) {
    if (snapshots_[i].stepCount > maxSteps || !snapshots_[i].readable) continue;
    if (ReadSnapshot(i)) return snapshots_[i].stepCount;
  }
  return RestoreBasePicture() ? 0 : -1;
}

bool PaintUndoManager::ReadSnapshot(std::size_t index) {
  Snapshot& snapshot = snapshots_[index];
  const std::string& name = undoSnapshots[index];
  const std::size_t expected = CanvasBytes(*paintEngine);
  if (const std::shared_ptr<const Bytes> picture = snapshot.Picture();
      picture && picture->size() == expected && expected > 0) {
    // Copied rather than swapped out of the snapshot, which must stay intact for later undos and
    // may share this buffer with another snapshot or with the engine's base picture.
    readBuffer_ = *picture;
    std::swap(readBuffer_, paintEngine->pixels);
    return true;
  }
  // The file may still be on its way to disk: read it only once it is complete.
  SettleWrite(snapshot, name, true);
  // The wait above may only now have revealed that the write failed.
  if (!snapshot.readable) return false;
  // A file that is not byte for byte what was written (damaged, or swapped for another) is not used.
  if (expected == 0 || !files_ || !files_->Read(name, snapshot.fileSize, fileBuffer_) ||
      engine::Compression::Crc32(fileBuffer_) != snapshot.checksum ||
      !SnapshotCodec::Decode(fileBuffer_, expected, readBuffer_)) {
    snapshot.readable = false;
    Log::Warning("TNC: undo snapshot " + name + " cannot be read back; undo redraws from an older picture");
    if (files_) files_->Remove(name);
    return false;
  }
  // The old canvas buffer becomes the next read buffer.
  std::swap(readBuffer_, paintEngine->pixels);
  // Only the newest snapshots get their picture back in memory: with 5 snapshots and 2 kept,
  // indexes 3 and 4 qualify.
  if (index + static_cast<std::size_t>(std::max(snapshotsKeptInMemory, 0)) >= snapshots_.size())
    snapshot.canvas = CopyCanvas(paintEngine->pixels);
  return true;
}

std::shared_ptr<Bytes> PaintUndoManager::CopyCanvas(const Bytes& canvas) {
  std::shared_ptr<Bytes> copy;
  // A buffer nobody else holds any more (its file is written, it left memory) takes the copy without
  // allocating or touching new pages.
  for (auto it = spareCanvases_.begin(); it != spareCanvases_.end(); ++it) {
    // Another holder, such as a snapshot that shares this picture, would find its bytes
    // overwritten.
    if (it->use_count() > 1) continue;
    copy = std::move(*it);
    // Erasing invalidates the iterator, so the loop has to end here.
    spareCanvases_.erase(it);
    break;
  }
  if (!copy) copy = std::make_shared<Bytes>();
  copy->assign(canvas.begin(), canvas.end());
  return copy;
}

void PaintUndoManager::KeepNewestInMemory() {
  const std::size_t kept = static_cast<std::size_t>(std::max(snapshotsKeptInMemory, 0));
  // The sum on the left avoids an unsigned underflow when there are fewer snapshots than are kept:
  // with 1 snapshot and 2 kept, 0 + 2 < 1 fails at once.
  for (std::size_t i = 0; i + kept < snapshots_.size(); ++i) {
    Spare(std::move(snapshots_[i].canvas));
    snapshots_[i].canvas.reset();
    snapshots_[i].base.reset();
  }
}

void PaintUndoManager::Spare(std::shared_ptr<Bytes> canvas) {
  // A few buffers cover the copies made between two undos; more would only hold memory.
  if (canvas && spareCanvases_.size() < 3) spareCanvases_.push_back(std::move(canvas));
}

bool PaintUndoManager::RestoreBasePicture() {
  Tinctor& e = *paintEngine;
  const std::size_t expected = CanvasBytes(e);
  if (expected == 0 || !e.undoPixels || e.undoPixels->size() != expected) {
    Log::Error("TNC: undo has no base picture of the canvas size; the canvas stays as it is");
    // RestorePicture turns this into -1, and UndoLastStep then skips the replay, which would
    // otherwise draw the steps a second time over a canvas that already shows them.
    return false;
  }
  e.pixels.resize(expected);
  e.CopyUndoPixels(e.pixels);
  return true;
}

void PaintUndoManager::CollectWrites(bool wait) {
  for (std::size_t i = 0; i < snapshots_.size(); ++i) SettleWrite(snapshots_[i], undoSnapshots[i], wait);
  // Thinning comes last because only settled writes have a file size to count.
  ThinSnapshots();
}

void PaintUndoManager::ThinSnapshots() {
  constexpr std::size_t kAlwaysKept = 2;
  std::size_t total = 0;
  for (const Snapshot& snapshot : snapshots_)
    if (snapshot.readable && !snapshot.write) total += snapshot.fileSize;
  // With snapshots at 10, 20, 30, 40 and 50, the last two are exempt. The others each have
  // neighbours 20 steps apart, and the first of equals, 10, goes. Then 20 lies in a gap of 30 (0
  // to 30) and 30 in a gap of 20 (20 to 40), so 30 goes next.
  while (total > snapshotCacheBudget && snapshots_.size() > kAlwaysKept) {
    std::size_t best = snapshots_.size();
    std::int32_t bestGap = 0;
    std::int32_t previous = 0;  // step count of the picture before: the base picture, or a kept snapshot
    for (std::size_t i = 0; i + kAlwaysKept < snapshots_.size(); ++i) {
      const Snapshot& snapshot = snapshots_[i];
      if (!snapshot.readable) continue;
      std::int32_t next = snapshots_.back().stepCount;
      for (std::size_t j = i + 1; j < snapshots_.size(); ++j)
        if (snapshots_[j].readable) {
          next = snapshots_[j].stepCount;
          break;
        }
      // A snapshot still being written cannot be chosen, as its size is not counted yet, but it
      // does serve as a neighbour for the others.
      if (!snapshot.write && (best == snapshots_.size() || next - previous < bestGap)) {
        best = i;
        bestGap = next - previous;
      }
      previous = snapshot.stepCount;
    }
    // Thinned entries stay in the vector as unreadable, so its size does not end the loop. It
    // stops here when no candidate is left, even if the total is still over the budget.
    if (best == snapshots_.size()) return;
    Snapshot& thinned = snapshots_[best];
    total -= thinned.fileSize;
    thinned.readable = false;
    Spare(std::move(thinned.canvas));
    thinned.canvas.reset();
    thinned.base.reset();
    if (files_) files_->Remove(undoSnapshots[best]);
    if (!thinningReported_)
      Log::Info("TNC: the undo snapshots reached " + std::to_string(snapshotCacheBudget >> 20) +
                " MB; older ones are thinned out");
    thinningReported_ = true;
  }
}

void PaintUndoManager::SettleWrite(Snapshot& snapshot, const std::string& name, bool wait) {
  if (!snapshot.write) return;
  if (!wait && !writer_->IsDone(*snapshot.write)) return;
  const bool written = writer_->Wait(*snapshot.write);
  // Checksum and size come from the ticket, so they are copied before it is released. From then on
  // a null write marks the snapshot as settled.
  snapshot.checksum = snapshot.write->checksum();
  snapshot.fileSize = snapshot.write->fileSize();
  snapshot.write.reset();
  if (written) {
    // A success ends the run of failures, so the next failure is logged again.
    writeFailureReported_ = false;
    return;
  }
  snapshot.readable = false;
  if (files_) files_->Remove(name);
  // One line per run of failures (a full disk fails every snapshot until space is freed).
  if (!writeFailureReported_)
    Log::Warning("TNC: undo snapshot " + name + " cannot be written; undo will redraw from an older picture");
  writeFailureReported_ = true;
}

void PaintUndoManager::ForgetReplayedLockMask() {
  if (paintEngine) paintEngine->fillWorkspace.ForgetLockMarks();
}

void PaintUndoManager::UploadCanvas() {
  if (!paintEngine || !paintEngine->tex) return;
  paintEngine->UploadWholeTexture();
}

}  // namespace Tinctor
