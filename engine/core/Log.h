#pragma once
/// The engine's log: leveled lines fanned out to sinks (terminal, file, test capture).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line, lowest first.
enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

/// Short lower-case name of a level ("debug", "info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

/// One written line.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// Receives every line written at or above the log's threshold.
using LogSink = std::function<void(const LogLine&)>;

/// A set of sinks. Lines are delivered synchronously on the writing thread.
class Log {
 public:
  /// Handle returned by AddSink, used to remove the sink again.
  using SinkId = std::uint32_t;

  /// Adds a sink; returns its id.
  SinkId AddSink(LogSink sink);
  /// Removes a sink added earlier; unknown ids are ignored.
  void RemoveSink(SinkId id);

  /// Lines below this level are dropped (default Debug: nothing dropped).
  void SetThreshold(LogLevel level) { threshold_ = level; }

  /// Writes one line.
  void Write(LogLevel level, std::string text);
  void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

 private:
  struct Entry {
    SinkId id;
    LogSink sink;
  };
  std::vector<Entry> sinks_;
  SinkId nextId_ = 1;
  LogLevel threshold_ = LogLevel::Debug;
};

/// Records every line of a log while it lives; for tests and the script runner.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  /// Number of captured lines equal to `text`.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  Log& log_;
  Log::SinkId id_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
