/*
 * Passes each line that meets the threshold to the registered sinks in the order they were added;
 * a capture is itself such a sink and stores copies.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

Log::SinkId Log::AddSink(LogSink sink) {
  SinkId id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(SinkId id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, std::string text) {
  // With the threshold at Warning, Debug and Info lines stop here, so no sink, captures included,
  // sees them.
  if (level < threshold_) {
    return;
  }
  LogLine line{level, std::move(text)};
  for (auto& entry : sinks_) {
    entry.sink(line);
  }
}

// The sink holds this object's address, so the destructor has to unregister it, and the log must
// outlive the capture.
LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { log_.RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine
