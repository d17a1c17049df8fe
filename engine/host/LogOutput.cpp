#include "engine/host/LogOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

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
      reported = true;
      onWriteFailed("cannot write the log file '" + file.string() + "': " + std::strerror(errno));
    }
  });
}

}  // namespace engine
