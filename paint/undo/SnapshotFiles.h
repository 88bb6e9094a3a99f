#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "paint/Tinctor.h"

namespace Tinctor {

// Where the undo history keeps its snapshot files: one file per name, holding the bytes given. Write runs on the
// snapshot writer's thread, the rest on the main thread; implementations must allow that.
class SnapshotFiles {
public:
  virtual ~SnapshotFiles() = default;
  // Empties the folder, or creates it; returns false (with a reason) when it cannot.
  virtual bool ResetFolder(std::string& reason) = 0;
  // Writes data as the file of that name; returns false unless every byte reached the file.
  virtual bool Write(const std::string& name, std::span<const std::uint8_t> data) = 0;
  // Reads the file of that name into out; returns false when it is missing or does not hold exactly
  // expectedSize bytes (out then holds nothing useful).
  virtual bool Read(const std::string& name, std::size_t expectedSize, Bytes& out) = 0;
  // Deletes the file of that name; a missing file is no error.
  virtual void Remove(const std::string& name) = 0;
};

// Snapshot files in one folder, each named name + ".bytes". Nothing there is followed as a link: a folder that
// is a link (or no folder) is moved aside and made anew, files are opened without following links, written
// only as new files, read only when they are regular files (a FIFO never blocks), and only regular files are
// deleted.
class FolderSnapshotFiles : public SnapshotFiles {
public:
  explicit FolderSnapshotFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  bool ResetFolder(std::string& reason) override;
  bool Write(const std::string& name, std::span<const std::uint8_t> data) override;
  bool Read(const std::string& name, std::size_t expectedSize, Bytes& out) override;
  void Remove(const std::string& name) override;
  std::filesystem::path PathOf(const std::string& name) const { return folder_ / (name + ".bytes"); }

private:
  std::filesystem::path folder_;
};

// Writes snapshot files on a worker thread, so that the frame that makes a snapshot only copies the canvas; the
// worker encodes the canvas (SnapshotCodec) and notes the checksum of what it wrote. At most a few writes wait at
// a time; a further Write waits for one of them to end.
class SnapshotWriter {
public:
  class Ticket;

  explicit SnapshotWriter(SnapshotFiles* files) : files_(files) {}
  // Drops the writes that have not started and waits for the one running.
  ~SnapshotWriter();
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  // Queues the canvas to be written under name (it must not change until the write has ended); returns the
  // ticket of that write.
  std::shared_ptr<Ticket> Write(const std::string& name, std::shared_ptr<const Bytes> canvas);
  // Returns true when the write has ended (written, failed or dropped).
  bool IsDone(const Ticket& ticket) const;
  // Waits until the write has ended; returns true when the whole file was written.
  bool Wait(const Ticket& ticket);
  // Drops the write if it has not started, else waits for it to end.
  void Cancel(const Ticket& ticket);
  // Waits until every queued write has ended.
  void WaitAll();
  // Changes where files go; waits for the queued writes first.
  void SetFiles(SnapshotFiles* files);

private:
  void Run();

  static constexpr std::size_t kMaxPending = 2;

  SnapshotFiles* files_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Ticket>> queue_;
  bool running_ = false;  // a write is in progress on the worker
  bool stopping_ = false;
  std::thread worker_;
};

class SnapshotWriter::Ticket {
public:
  const std::string& name() const { return name_; }

private:
  friend class SnapshotWriter;
  enum class State { Queued, Writing, Written, Failed, Dropped };
  std::string name_;
  std::shared_ptr<const Bytes> data_;
  State state_ = State::Queued;
  std::uint32_t checksum_ = 0;  // of the file content, once written
  std::size_t fileSize_ = 0;

public:
  // The CRC-32 and size of the file content written; meaningful once Wait returned true.
  std::uint32_t checksum() const { return checksum_; }
  std::size_t fileSize() const { return fileSize_; }
};

}  // namespace Tinctor
