#pragma once
/// Where a run's log goes: the terminal and, when asked, a log file.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

/// `text` with control characters written as escapes (\n, \r, \t, \xNN), so that text from
/// outside (data files, links, keys) can neither split a line nor forge one.
std::string OneLine(std::string_view text);

/// A log line as printed: info lines bare, others after their level ("warning: ..."), on one
/// line (see OneLine), without the line break.
std::string FormatLogLine(const LogLine& line);

/// A sink printing each line to `out` (which must outlive the sink) and flushing it.
LogSink StreamSink(std::ostream& out);

/// A sink appending to a log file, or no sink and one line saying why.
struct LogFile {
  LogSink sink;
  std::string error;
};

/// Opens (creating when missing) `file` for appending, one line per log line, each flushed.
LogFile OpenLogFile(const std::filesystem::path& file);

}  // namespace engine
