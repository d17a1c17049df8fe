/*
 * Turns log lines into single printed lines and wraps a stream or an appended file as a sink, both
 * using the same format.
 */
#include "engine/host/LogOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {

std::string FormatLogLine(const LogLine& line) {
  if (line.level == LogLevel::Info) {
    return OneLine(line.text);
  }
  return std::string(LogLevelName(line.level)) + ": " + OneLine(line.text);
}

LogSink StreamSink(std::ostream& out) {
  return [&out](const LogLine& line) { out << FormatLogLine(line) << std::endl; };
}

Result<LogSink> OpenLogFile(const std::filesystem::path& file,
                            std::function<void(const std::string&)> onWriteFailed) {
  // A stream cannot be copied, so copies of the sink share this one open file.
  auto out = std::make_shared<std::ofstream>(file, std::ios::app | std::ios::binary);
  if (!*out) {
    return Failure{"cannot open the log file '" + file.string() + "': " + std::strerror(errno)};
  }
  return LogSink([out, file, onWriteFailed = std::move(onWriteFailed),
                  reported = false](const LogLine& line) mutable {
    if (reported) {
      return;
    }
    *out << FormatLogLine(line) << std::endl;
    if (!*out) {
      // Set before the callback runs, so that a callback which logs through this sink again
      // returns at once instead of recursing.
      reported = true;
      onWriteFailed("cannot write the log file '" + file.string() + "': " + std::strerror(errno));
    }
  });
}

}  // namespace engine
