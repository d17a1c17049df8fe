/*
 * Feeds a script to ScriptCommands line by line and turns the first thing that goes wrong into a
 * result naming file and line. Failures arrive in two ways: as exceptions out of Execute, or
 * through the watcher set on the engine, which keeps the first one in failure_. Run clears that
 * string before the first line and looks at it after each command.
 */
#include "engine/host/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/host/ScriptCommands.h"

namespace engine {

ScriptRunner::ScriptRunner(Engine& engine, ScriptOptions options, std::ostream& dumpOut)
    : engine_(engine), options_(std::move(options)), dumpOut_(dumpOut), log_(engine.GetLog()) {
  TG_ASSERT(options_.stepSeconds > 0.0, "a script steps frames longer than 0 seconds");
  for (const auto& [name, command] : options_.commands) {
    TG_ASSERT(!ScriptCommands::IsBuiltIn(name) && command, "a game's command is new and callable");
  }
  engine_.SetFailureWatcher([this](const ComponentFailure& failure) {
    if (failure_.empty()) {
      failure_ = failure.Describe();
    }
  });
}

// The watcher captures this runner, so the engine must let go of it before the runner is gone.
ScriptRunner::~ScriptRunner() { engine_.SetFailureWatcher({}); }

Result<std::string> ReadScriptFile(const std::filesystem::path& file) {
  const auto cannotRead = [&file](const char* why) {
    return Failure{file.string() + ": cannot read the script: " + why};
  };
  // A directory opens as a stream that reads nothing: it would run as an empty script.
  if (std::error_code error; std::filesystem::is_directory(file, error)) {
    return cannotRead(std::strerror(EISDIR));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return cannotRead(std::strerror(errno));
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    return cannotRead(std::strerror(errno));
  }
  return text.str();
}

ScriptResult ScriptRunner::RunFile(const std::filesystem::path& file) {
  Result<std::string> text = ReadScriptFile(file);
  if (!text) {
    return {ScriptOutcome::Failed, text.Error()};
  }
  return Run(*text, file.string());
}

ScriptResult ScriptRunner::Run(std::string_view script, std::string_view fileName) {
  // Stepping also ends with the frame in which game code failed.
  ScriptOptions stepping = options_;
  // Set on a copy because the wrapper calls the callback in options_; replacing that one would
  // make it call itself.
  stepping.stopRequested = [this] {
    return !failure_.empty() || (options_.stopRequested && options_.stopRequested());
  };
  ScriptCommands commands(engine_, stepping, dumpOut_, log_);
  failure_.clear();
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start <= script.size()) {
    // A last line without a newline gives npos, which min turns into the script's size. In "a\nb",
    // of size 3, lines start at 0 and 2, then start becomes 4 and the loop ends.
    const std::size_t end = std::min(script.find('\n', start), script.size());
    ScriptLine line(script.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.AtEnd()) {
      continue;
    }
    const std::string where = std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
    try {
      commands.Execute(line);
    } catch (const ScriptFailure& failure) {
      return {ScriptOutcome::Failed, where + failure.message};
    } catch (const std::exception& error) {
      // Game code the script called directly, or a frame under FailurePolicy::Rethrow.
      return {ScriptOutcome::Failed, where + (failure_.empty() ? error.what() : failure_)};
    }
    // Tested before Stopped, because a game failure also ends stepping through the wrapper above
    // and would otherwise be reported as a signal.
    if (!failure_.empty()) {
      return {ScriptOutcome::Failed, where + failure_};
    }
    if (commands.Stopped()) {
      return {ScriptOutcome::Stopped, where + "stopped by a signal"};
    }
  }
  return {};
}

std::uint64_t FramesFor(double seconds, double stepSeconds) {
  TG_ASSERT(stepSeconds > 0.0 && seconds >= 0.0, "whole frames of a positive step");
  // 0.14 / 0.02 is 7.000000000000001: without the allowance it would take 8 frames.
  const double frames = seconds / stepSeconds;
  // Converting a double too large for uint64_t is undefined; the limit is about 1.845e19, so the
  // cut lies just below it.
  if (frames >= 1.8e19) {
    return UINT64_MAX;
  }
  // 7.000000000000001 less 7e-9 falls just under 7 and rounds up to 7, while 7.5 still gives 8.
  // The allowance grows with the count, as rounding errors do.
  return static_cast<std::uint64_t>(std::ceil(frames - 1e-9 * std::max(1.0, frames)));
}

}  // namespace engine
