/*
 * Stores undo snapshots as files in one folder and feeds that storage from a background thread.
 * SnapshotWriter::Write queues a ticket holding the canvas; Run takes tickets in order, encodes
 * each canvas, computes the checksum and passes the content to SnapshotFiles. One mutex guards the
 * queue, the running flag and the ticket states. One condition variable announces their changes,
 * so waiters with different conditions share it and each notification wakes them all.
 */
#include "paint/undo/SnapshotFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/SafeFiles.h"
#include "engine/resources/Compression.h"
#include "paint/undo/SnapshotCodec.h"

namespace Tinctor {

namespace fs = std::filesystem;

namespace {

// Moves whatever stands at path aside under a name of its own, next to it.
bool MoveAside(const fs::path& path, std::string& reason) { return !engine::MoveAside(path, "aside", reason).empty(); }

}  // namespace

bool FolderSnapshotFiles::ResetFolder(std::string& reason) {
  struct stat st;
  if (::lstat(folder_.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    // A link is never followed, and never emptied: what it points to is not ours.
    if (!MoveAside(folder_, reason)) return false;
    engine::Log::Warning("TNC: the undo cache folder " + folder_.string() + " was " +
                         (S_ISLNK(st.st_mode) ? "a link" : "not a folder") + "; it was moved aside and made anew");
  }
  // The folder is missing here either because it never existed or because it was just moved aside.
  // An error creating the parents is not reported on its own, since mkdir then fails and gives the
  // reason.
  if (::lstat(folder_.c_str(), &st) != 0) {
    std::error_code ec;
    fs::create_directories(folder_.parent_path(), ec);
    if (::mkdir(folder_.c_str(), 0700) != 0) {
      reason = std::strerror(errno);
      return false;
    }
    return true;
  }
  // The open refuses a link that took the name after the lstat. Deletions go through this
  // descriptor, so they stay in the folder opened here even if its path is renamed.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // On success the listing owns dir and closedir closes it; only on failure must dir be closed
  // separately.
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    reason = std::strerror(errno);
    ::close(dir);
    return false;
  }
  bool ok = true;
  // Subfolders and links are skipped without counting as errors. A failed deletion does not stop
  // the loop, and reason ends up holding the last failure.
  while (const dirent* entry = ::readdir(listing)) {
    struct stat file;
    if (::fstatat(dir, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode)) continue;
    if (::unlinkat(dir, entry->d_name, 0) != 0) {
      reason = std::strerror(errno);
      ok = false;
    }
  }
  ::closedir(listing);
  return ok;
}

bool FolderSnapshotFiles::Write(const std::string& name, std::span<const std::uint8_t> data) {
  const fs::path path = PathOf(name);
  // Whatever holds the name (an old snapshot, or a link planted there) goes, and the file is made anew: a
  // link is never written through.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(path.c_str());
  // If a folder or FIFO holds the name, it was not unlinked above, so O_EXCL makes the open fail.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  // A single write may take only part of the data, so done marks where the next one resumes.
  while (ok && done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // A full disk often shows only when the file is closed.
  if (::close(fd) != 0) ok = false;
  // A partial file is removed, so a failed write leaves no truncated snapshot under the name.
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool FolderSnapshotFiles::Read(const std::string& name, std::size_t expectedSize, Bytes& out) {
  const fs::path path = PathOf(name);
  // Non-blocking, so that a FIFO under the name cannot hold the undo up; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    engine::Log::Warning("TNC: undo snapshot " + path.filename().string() + " is not a regular file");
    ::close(fd);
    return false;
  }
  bool ok = static_cast<std::size_t>(st.st_size) == expectedSize;
  out.resize(expectedSize);
  std::size_t done = 0;
  while (ok && done < expectedSize) {
    const ssize_t n = ::read(fd, out.data() + done, expectedSize - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file became shorter after fstat, which counts as a failure.
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

void FolderSnapshotFiles::Remove(const std::string& name) {
  const fs::path path = PathOf(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(path.c_str());
}

SnapshotWriter::~SnapshotWriter() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    // The queue must be emptied here because Run returns only when it finds no tickets, even while
    // stopping.
    for (auto& ticket : queue_) {
      ticket->state_ = Ticket::State::Dropped;
      ticket->data_.reset();
    }
    queue_.clear();
    changed_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<SnapshotWriter::Ticket> SnapshotWriter::Write(const std::string& name,
                                                              std::shared_ptr<const Bytes> canvas) {
  auto ticket = std::make_shared<Ticket>();
  ticket->name_ = name;
  ticket->data_ = std::move(canvas);
  std::unique_lock lock(mutex_);
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  // With one write running and one queued the total is 2, so the caller blocks until one ends or
  // is cancelled. This limits how many canvases are held in memory.
  changed_.wait(lock, [&] { return queue_.size() + (running_ ? 1 : 0) < kMaxPending; });
  queue_.push_back(ticket);
  changed_.notify_all();
  return ticket;
}

bool SnapshotWriter::IsDone(const Ticket& ticket) const {
  std::unique_lock lock(mutex_);
  return ticket.state_ != Ticket::State::Queued && ticket.state_ != Ticket::State::Writing;
}

// A dropped ticket ends the wait too, but gives false like a failed one.
bool SnapshotWriter::Wait(const Ticket& ticket) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] {
    return ticket.state_ != Ticket::State::Queued && ticket.state_ != Ticket::State::Writing;
  });
  return ticket.state_ == Ticket::State::Written;
}

void SnapshotWriter::Cancel(const Ticket& ticket) {
  std::unique_lock lock(mutex_);
  if (ticket.state_ == Ticket::State::Queued) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& t) { return t.get() == &ticket; });
    if (it != queue_.end()) {
      // The queue may hold the last reference to the ticket, so this copy keeps it alive past the
      // erase.
      std::shared_ptr<Ticket> dropped = *it;
      queue_.erase(it);
      dropped->state_ = Ticket::State::Dropped;
      dropped->data_.reset();
      changed_.notify_all();
    }
    return;
  }
  // Once writing has begun it cannot be interrupted, and the finished file stays in place when
  // this returns.
  changed_.wait(lock, [&] { return ticket.state_ != Ticket::State::Writing; });
}

void SnapshotWriter::WaitAll() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.empty() && !running_; });
}

void SnapshotWriter::SetFiles(SnapshotFiles* files) {
  std::unique_lock lock(mutex_);
  // Run uses its copy of files_ without the lock, so the old target must be idle before this
  // returns and the caller may destroy it.
  changed_.wait(lock, [&] { return queue_.empty() && !running_; });
  files_ = files;
}

void SnapshotWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping
    std::shared_ptr<Ticket> ticket = queue_.front();
    queue_.pop_front();
    ticket->state_ = Ticket::State::Writing;
    running_ = true;
    SnapshotFiles* files = files_;
    // Encoding and disk work run unlocked, so callers can queue or query meanwhile. Reading data_
    // here is sound because other methods reset it only for tickets still in the queue.
    lock.unlock();
    const Bytes content = SnapshotCodec::Encode(*ticket->data_);
    const std::uint32_t checksum = engine::Compression::Crc32(content);
    const bool ok = files && files->Write(ticket->name_, content);
    lock.lock();
    // The results are stored under the same lock as the final state, so a caller whose Wait
    // returned true sees both values set.
    ticket->checksum_ = checksum;
    ticket->fileSize_ = content.size();
    ticket->state_ = ok ? Ticket::State::Written : Ticket::State::Failed;
    running_ = false;
    ticket->data_.reset();
    changed_.notify_all();
  }
}

}  // namespace Tinctor
