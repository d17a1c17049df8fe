#pragma once
/// One run of a game, whatever the host: log, stop signals, modules, scenes, the script or the
/// timed run, and the final commit. Hosts bring what differs through a HostPlatform.

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Result.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"

namespace engine {

class Engine;

/// What one host does its own way.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;

  /// The log's first line about the run.
  virtual std::string StartLine(const HeadlessOptions& options) const = 0;
  /// Adds every module of the run; fails with one line (the save folder is held, say).
  virtual Result<void> AddModules(Engine& engine, const Game& game,
                                  const HeadlessOptions& options) = 0;
  /// Script commands of the host's own (on top of the game's).
  virtual ScriptCommandTable Commands() { return {}; }
  /// Runs frames until `options.seconds` have passed, the game quits or `stop` says so.
  virtual void RunFor(Engine& engine, const HeadlessOptions& options,
                      const std::function<bool()>& stop) = 0;
  /// True when the host wants a script to stop (its window was closed).
  virtual bool Closed(const Engine& engine) const {
    (void)engine;
    return false;
  }
  /// The run is over, before the engine shuts down; fails with one line (a screenshot that
  /// could not be written).
  virtual Result<void> Finish(Engine& engine) {
    (void)engine;
    return {};
  }
};

/// Runs `game` on `platform`: see RunHeadless for the flow, the output and the exit status.
int RunGame(const Game& game, const HeadlessOptions& options, HostPlatform& platform,
            std::ostream& out, std::ostream& err);

}  // namespace engine
