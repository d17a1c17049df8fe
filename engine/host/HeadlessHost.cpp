/*
 * Runs a game with no window by giving RunGame a platform that steps the engine in a plain loop.
 * The hooks for a closed window and for the end of the run keep their defaults, so a headless run
 * ends only by its length, a stop signal, a quit or its script.
 */
#include "engine/host/HeadlessHost.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/host/GameRun.h"

namespace engine {
namespace {

class HeadlessPlatform final : public HostPlatform {
 public:
  std::string StartLine(const HeadlessOptions& options) const override {
    std::ostringstream line;
    line << "Headless run: seed " << options.seed << ", step " << options.stepSeconds
         << " s, save folder '" << options.folders.saveFolder.string() << "'";
    return line.str();
  }

  Result<void> AddModules(Engine& engine, const Game& game,
                          const HeadlessOptions& options) override {
    return AddHeadlessModules(engine, options.folders, game.store, options.ads);
  }

  // A script that wants a picture cannot have one here; saying so beats a missing file.
  ScriptCommandTable Commands() override {
    return {{"screenshot", [](Engine&, ScriptLine&) -> Result<void> {
               return Failure{"screenshot needs a window; this run is headless"};
             }}};
  }

  void RunFor(Engine& engine, const HeadlessOptions& options,
              const std::function<bool()>& stop) override {
    // Counting frames up front ties the run to simulated time: 60 s at 1/60 s is about 3600 steps,
    // however fast the machine.
    const std::uint64_t frames = FramesFor(options.seconds, options.stepSeconds);
    for (std::uint64_t i = 0; i < frames && !stop() && !engine.QuitRequested(); ++i) {
      engine.Step(options.stepSeconds);
    }
  }
};

}  // namespace

int RunHeadless(const Game& game, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err) {
  HeadlessPlatform platform;
  return RunGame(game, options, platform, out, err);
}

}  // namespace engine
