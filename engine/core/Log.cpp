/*
 * Sends each message to the installed sink, or to stderr when the sink is empty. Log::Write holds
 * one mutex while the sink runs and SetSink takes the same mutex to swap it, so a sink must never
 * call Log::Write or SetSink itself. LogFile and LogCapture install a lambda over this and give
 * the previous sink back on destruction, so overlapping ones must end in reverse order of
 * creation.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

// The sink is the one process-wide hook of logging; a mutex keeps worker-thread lines whole.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(level, std::string(message));
    return;
  }
  WriteToTerminal(level, message);
}

void Log::WriteToTerminal(LogLevel level, std::string_view message) {
  // A string_view need not end in a null byte, so the length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogFile::LogFile(const std::string& dataDir, bool verbose, std::size_t maxBytes)
    : path_(dataDir + "/" + kFileName), verbose_(verbose), maxBytes_(maxBytes) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // The last run's file goes; a link or FIFO planted under its name is removed, never written through.
  ::unlink(path_.c_str());
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  // Saved at once, because the calls that follow may change errno before the message is built.
  int openError = errno;
  terminal_ = Log::SetSink([this](LogLevel level, const std::string& text) { Write(level, text); });
  if (fd_ < 0) Log::Warning("Log: cannot write " + path_ + ": " + std::strerror(openError) + "; logging to the terminal only");
}

LogFile::~LogFile() {
  // SetSink waits for the mutex, so no line is still being written when the descriptor is closed.
  Log::SetSink(std::move(terminal_));
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::Write(LogLevel level, const std::string& text) {
  if (level != LogLevel::Info || verbose_) {
    if (terminal_)
      terminal_(level, text);
    else
      Log::WriteToTerminal(level, text);
  }
  if (fd_ < 0) return;
  std::string line = std::string("[") + LevelName(level) + "] " + text + "\n";
  // With a limit of 100 and 90 bytes written, a 10-byte line still fits, while an 11-byte line is
  // replaced by the notice and ends the file.
  bool last = written_ + line.size() > maxBytes_;
  if (last) line = "[warning] Log: the file reached its limit of " + std::to_string(maxBytes_) + " bytes; later lines are dropped\n";
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  written_ += line.size();
  if (last) {
    ::close(fd_);
    // Later calls stop at the fd_ check above, after the terminal has had its line.
    fd_ = -1;
  }
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // Runs under the sink mutex, so lines from several threads are added one at a time; nothing is
  // passed on to previous_.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text == text) return true;
  return false;
}

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
