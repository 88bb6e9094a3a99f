#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line per message on stderr, or into the installed sink.
class Log {
public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Writes one line to stderr as the default sink does ("[warning] text").
  static void WriteToTerminal(LogLevel level, std::string_view message);
};

// The app's log while it lives: every line goes to a file under the data directory, which each run
// replaces and which stops growing at maxBytes; warnings and errors also reach the terminal (the sink
// that was installed before, else stderr), information lines only when verbose.
class LogFile {
public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr const char* kFileName = "colour-meadow.log";

  LogFile(const std::string& dataDir, bool verbose, std::size_t maxBytes = kMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Returns true while lines are written to the file.
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

private:
  void Write(LogLevel level, const std::string& text);

  std::string path_;
  bool verbose_;
  std::size_t maxBytes_;
  std::size_t written_ = 0;
  int fd_ = -1;
  Log::Sink terminal_;
};

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

// Collects every line written while it lives (tests assert on exact texts).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // Returns true when a line with exactly this text and level was written.
  bool Has(LogLevel level, std::string_view text) const;
  // Returns how many lines contain the fragment.
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace engine
