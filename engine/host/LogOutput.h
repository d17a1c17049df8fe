#pragma once
/// Where a run's log goes: the terminal and, when asked, a log file.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/EchoText.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"

namespace engine {

/// A log line as printed: info lines bare, others after their level ("warning: ..."), on one
/// line (see OneLine), without the line break.
std::string FormatLogLine(const LogLine& line);

/// A sink printing each line to `out` (which must outlive the sink) and flushing it.
LogSink StreamSink(std::ostream& out);

/// Opens (creating when missing) `file` for appending: a sink writing one line per log line,
/// each flushed, or one line saying why the file cannot be opened. The first write that fails
/// (a full disk) calls `onWriteFailed` once with one line saying why; later lines are dropped.
Result<LogSink> OpenLogFile(const std::filesystem::path& file,
                            std::function<void(const std::string&)> onWriteFailed);

}  // namespace engine
