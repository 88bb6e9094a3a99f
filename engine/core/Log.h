#pragma once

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
