#pragma once
/// Runs test scripts against an engine: one command a line that steps frames, presses buttons
/// and keys, writes fields and the store, and checks what the player would see.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/host/ScriptLine.h"

namespace engine {
class Engine;
}

namespace engine {

/// A command a game adds to its scripts: reads its arguments from `line` (the words after its
/// name) and acts on `engine`, or fails with what was expected and what was found instead.
using ScriptCommand = std::function<Result<void>(Engine& engine, ScriptLine& line)>;

/// The commands a game adds, by name.
using ScriptCommandTable = std::map<std::string, ScriptCommand, std::less<>>;

/// How a script run steps frames and where it writes.
struct ScriptOptions {
  /// Unscaled seconds of every frame the script steps, > 0.
  double stepSeconds = 1.0 / 60.0;
  /// Asked after every frame; true ends the script (a stop signal arrived).
  std::function<bool()> stopRequested;
  /// The game's own commands; no name may be a built-in command's.
  ScriptCommandTable commands;
};

/// How a script ended.
enum class ScriptOutcome : std::uint8_t {
  Passed,   ///< every command ran and every expectation held
  Failed,   ///< an expectation did not hold, a command was wrong, or game code threw
  Stopped,  ///< ScriptOptions::stopRequested ended it
};

/// The outcome of a script and, unless it passed, one line saying why.
struct ScriptResult {
  ScriptOutcome outcome = ScriptOutcome::Passed;
  /// "FILE:LINE: " and what was expected and what was found instead; empty on a pass.
  std::string message;
};

/// Script commands (one a line; '#' starts a comment; a TEXT or VALUE argument is the rest of
/// the line; PATH as in FindObject):
///
///   frames N | wait SECONDS | click PATH | drag PATH X Y | key KEY | dump | network on|off
///   set int|float|text KEY VALUE | set field PATH COMPONENT FIELD VALUE
///   call PATH COMPONENT OPERATION [INT]
///   expect scene NAME | expect active PATH | expect inactive PATH
///   expect log TEXT | expect log-contains TEXT
///   expect text PATH TEXT | expect interactable PATH | expect not-interactable PATH
///   expect int|float KEY [OP] VALUE | expect text KEY TEXT | expect absent KEY
///   expect present KEY | expect field PATH COMPONENT FIELD OP VALUE
///
/// OP is one of == != < <= > >= (`expect int|float` without one means ==). `expect log` wants a
/// line equal to TEXT, `expect log-contains` one holding it. `expect text` reads a Text when its
/// first argument names an object, else the store. `network` forces the reachability the game
/// sees for the rest of the run. ScriptOptions::commands adds the game's own commands. The first
/// failure ends the script; so does game code that throws (a component the engine switched off,
/// Engine::ComponentFailed), at the line whose frames met it, right after that frame.
class ScriptRunner {
 public:
  /// Starts recording the engine's log for `expect log` and watching its failures. `dumpOut`
  /// receives `dump`. The engine and the stream must outlive the runner.
  ScriptRunner(Engine& engine, ScriptOptions options, std::ostream& dumpOut);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Runs the script in `file`; an unreadable file fails with "FILE: cannot read ...".
  ScriptResult RunFile(const std::filesystem::path& file);
  /// Runs `script`; `fileName` names it in messages.
  ScriptResult Run(std::string_view script, std::string_view fileName);

 private:
  class Commands;

  Engine& engine_;
  ScriptOptions options_;
  std::ostream& dumpOut_;
  LogCapture log_;
  std::string failure_;  // the first failure the engine met during the current line
};

/// The text of the script in `file`; fails with "FILE: cannot read the script: REASON" for a
/// missing, unreadable or non-regular file (a directory).
Result<std::string> ReadScriptFile(const std::filesystem::path& file);

/// The most frames a run or one script command may step (weeks of game time at 60 a second).
inline constexpr std::uint64_t kMostFramesPerRun = INT32_MAX;

/// Frames of `stepSeconds` (> 0) that make up at least `seconds` (>= 0), allowing for the
/// rounding of decimal step lengths: 0.14 s at 0.02 s is 7 frames.
std::uint64_t FramesFor(double seconds, double stepSeconds);

}  // namespace engine
