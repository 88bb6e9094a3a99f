#include "paint/undo/SnapshotFiles.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace Tinctor {

namespace fs = std::filesystem;

bool FolderSnapshotFiles::ResetFolder(std::string& reason) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder_, ec);
  if (!fs::exists(status)) {
    fs::create_directories(folder_, ec);
    if (ec) reason = ec.message();
    return !ec;
  }
  if (!fs::is_directory(status)) {
    reason = "the path is not a folder";
    return false;
  }
  bool ok = true;
  fs::directory_iterator it(folder_, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code removeError;
    if (!it->is_directory(removeError)) fs::remove(it->path(), removeError);
    if (removeError) {
      reason = removeError.message();
      ok = false;
    }
  }
  if (ec) {
    reason = ec.message();
    ok = false;
  }
  return ok;
}

bool FolderSnapshotFiles::Write(const std::string& name, std::span<const std::uint8_t> data) {
  const fs::path path = PathOf(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // A full disk often shows only when the last block is flushed.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::error_code ec;
    fs::remove(path, ec);
  }
  return ok;
}

bool FolderSnapshotFiles::Read(const std::string& name, std::size_t expectedSize, Bytes& out) {
  std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
  if (!file) return false;
  out.resize(expectedSize);
  const bool ok = std::fread(out.data(), 1, expectedSize, file) == expectedSize && std::fgetc(file) == EOF;
  std::fclose(file);
  return ok;
}

void FolderSnapshotFiles::Remove(const std::string& name) {
  std::error_code ec;
  fs::remove(PathOf(name), ec);
}

SnapshotWriter::~SnapshotWriter() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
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
                                                              std::span<const std::uint8_t> data) {
  std::unique_ptr<Bytes> buffer;
  {
    std::unique_lock lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    changed_.wait(lock, [&] { return !freeBuffers_.empty() || buffersInUse_ < kMaxBuffers; });
    if (!freeBuffers_.empty()) {
      buffer = std::move(freeBuffers_.back());
      freeBuffers_.pop_back();
    } else {
      buffer = std::make_unique<Bytes>();
    }
    ++buffersInUse_;
  }
  // A reused buffer of the canvas size takes the copy without allocating or touching new pages.
  buffer->assign(data.begin(), data.end());
  auto ticket = std::make_shared<Ticket>();
  ticket->name_ = name;
  ticket->data_ = std::move(buffer);
  std::unique_lock lock(mutex_);
  queue_.push_back(ticket);
  changed_.notify_all();
  return ticket;
}

bool SnapshotWriter::IsDone(const Ticket& ticket) const {
  std::unique_lock lock(mutex_);
  return ticket.state_ != Ticket::State::Queued && ticket.state_ != Ticket::State::Writing;
}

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
      std::shared_ptr<Ticket> dropped = *it;
      queue_.erase(it);
      dropped->state_ = Ticket::State::Dropped;
      freeBuffers_.push_back(std::move(dropped->data_));
      --buffersInUse_;
      changed_.notify_all();
    }
    return;
  }
  changed_.wait(lock, [&] { return ticket.state_ != Ticket::State::Writing; });
}

void SnapshotWriter::WaitAll() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.empty() && !running_; });
}

void SnapshotWriter::SetFiles(SnapshotFiles* files) {
  std::unique_lock lock(mutex_);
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
    lock.unlock();
    const bool ok = files && files->Write(ticket->name_, *ticket->data_);
    lock.lock();
    ticket->state_ = ok ? Ticket::State::Written : Ticket::State::Failed;
    running_ = false;
    freeBuffers_.push_back(std::move(ticket->data_));
    --buffersInUse_;
    changed_.notify_all();
  }
}

}  // namespace Tinctor
