#include "engine/host/GameRun.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/LogOutput.h"
#include "engine/host/StopSignals.h"
#include "engine/store/StoreModule.h"

namespace engine {
namespace {

constexpr int kSignalExitBase = 128;

}  // namespace

int RunGame(const Game& game, const HeadlessOptions& options, HostPlatform& platform,
            std::ostream& out, std::ostream& err) {
  const auto startUpError = [&](std::string_view error) {
    err << game.programName << ": " << OneLine(error) << std::endl;
    return kRunFailed;
  };
  std::vector<LogSink> sinks{StreamSink(out)};
  // A log that could not be written is reported at once and fails the run at its end.
  bool logWriteFailed = false;
  if (options.logFile) {
    Result<LogSink> file =
        OpenLogFile(*options.logFile, [&err, &game, &logWriteFailed](const std::string& why) {
          err << game.programName << ": " << OneLine(why) << std::endl;
          logWriteFailed = true;
        });
    if (!file) {
      return startUpError(file.Error());
    }
    sinks.push_back(std::move(*file));
  }
  // From here on a stop signal ends the run in order instead of killing the process.
  const StopSignals signals;
  const auto engine = std::make_unique<Engine>(options.seed);
  for (LogSink& sink : sinks) {
    engine->GetLog().AddSink(std::move(sink));
  }
  const auto stop = [&signals, &platform, &engine] {
    return signals.Received() != 0 || platform.Closed(*engine);
  };
  // Made first, so that `expect log` sees every line of the run (a save set aside, say).
  std::optional<ScriptRunner> runner;
  if (options.script) {
    ScriptCommandTable commands = game.scriptCommands;
    commands.merge(platform.Commands());
    runner.emplace(*engine, ScriptOptions{options.stepSeconds, stop, std::move(commands)}, out);
  }
  if (const Result<void> added = platform.AddModules(*engine, game, options); !added) {
    return startUpError(added.Error());
  }
  engine->GetLog().Info(platform.StartLine(options));
  // Bad game data stops the run before anything is played.
  if (const Result<void> registered = game.registerScenes(*engine); !registered) {
    return startUpError(registered.Error());
  }
  if (!engine->HasScene(game.firstScene)) {
    return startUpError("the first scene '" + game.firstScene + "' is not registered");
  }
  engine->LoadScene(game.firstScene);

  int status = 0;
  if (runner) {
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the runner is made for a script only
    const ScriptResult result = runner->RunFile(*options.script);
    if (result.outcome == ScriptOutcome::Failed) {
      err << OneLine(result.message) << std::endl;
      status = kRunFailed;
    }
  } else {
    platform.RunFor(*engine, options, stop);
  }
  if (const int signal = signals.Received()) {
    engine->GetLog().Info("Stopping on signal " + std::to_string(signal));
    status = kSignalExitBase + signal;
  }
  if (const Result<void> finished = platform.Finish(*engine); !finished) {
    err << game.programName << ": " << OneLine(finished.Error()) << std::endl;
    status = status == 0 ? kRunFailed : status;
  }
  // The final commit happens here; a save that could not be written is a failed run.
  engine->Shutdown();
  const StoreModule* store = engine->Find<StoreModule>();
  if (store && store->LastCommitFailed() && status == 0) {
    err << game.programName << ": the save could not be written to '"
        << options.folders.saveFolder.string() << "' (see the log)" << std::endl;
    status = kRunFailed;
  }
  if (logWriteFailed && status == 0) {
    status = kRunFailed;
  }
  return status;
}

}  // namespace engine
