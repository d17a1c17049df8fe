#pragma once
/// The headless host: runs the game with no window at a fixed step, for a time or a script.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Result.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Engine;
}

namespace engine {

/// What the application brings to a run.
struct Game {
  /// The program's name, in front of every error line ("<name>: ...").
  std::string programName;
  /// What the save store knows of the game.
  StoreOptions store;
  /// Registers every scene of the game with the engine, after checking the game's data; fails
  /// with one error that names the file, the place and the field.
  std::function<Result<void>(Engine&)> registerScenes;
  /// The scene a run opens with; must be registered by `registerScenes`.
  std::string firstScene;
  /// The game's own script commands, on top of the built-in ones.
  ScriptCommandTable scriptCommands;
};

/// How a headless run goes.
struct HeadlessOptions {
  /// Seed of the engine's random source.
  std::uint64_t seed = 1;
  /// Unscaled seconds of every frame, > 0.
  double stepSeconds = 1.0 / 60.0;
  /// Unscaled seconds to run for, >= 0; unused when a script runs (the script decides).
  double seconds = 60.0;
  RunFolders folders;
  /// Where advertisements come from.
  AdSource ads = AdSource::House;
  /// Appends the log to this file as well.
  std::optional<std::filesystem::path> logFile;
  /// Runs this script after the first scene has loaded, then stops.
  std::optional<std::filesystem::path> script;
};

/// Exit status of a run whose store folder could not be opened, whose log file could not be
/// opened, or whose script failed.
inline constexpr int kRunFailed = 1;

/// Runs the game headless: the standard engine, the game's scenes, the first scene, then the
/// script or `seconds` of frames, stopping early when the game asks to quit or after the frame
/// in which a stop signal arrived. The log goes to `out` (and the log file); start-up errors
/// (after the program's name) and a script's failure go to `err`, one line each. Returns 0,
/// kRunFailed, or 128 plus the number of the stop signal. The engine is destroyed before returning,
/// so the store commits.
int RunHeadless(const Game& game, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace engine
