#include "engine/host/WindowedHost.h"

#include <chrono>
#include <memory>
#include <sstream>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/OfflineAdProvider.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/host/AdCallbackSettler.h"
#include "engine/host/GameRun.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/LostDisplay.h"
#include "engine/host/SdlWindow.h"
#include "engine/host/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/services/DesktopLinkBackend.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// A played run has the machine's clock, network and browser, the sound device, and adverts
// that take their time to load. A scripted run keeps the headless backends (simulated clock,
// instant adverts settled each frame), so the same seed, script and size draw the same
// pictures; it still makes sound.
Result<void> AddWindowedModules(Engine& engine, const Game& game, const HeadlessOptions& options) {
  if (options.script) {
    Backends backends = HeadlessBackends(options.folders, game.store, options.ads);
    backends.audio = OpenSoundDevice(engine.GetLog());
    if (Result<void> added = AddStandardModules(engine, std::move(backends)); !added) {
      return added;
    }
    engine.AddModule(std::make_unique<AdCallbackSettler>(engine.Get<AdsSdk>()));
    return {};
  }
  Backends backends;
  backends.store = {options.folders.saveFolder, game.store, {}};
  backends.assetsFolder = options.folders.assetsFolder;
  backends.audio = OpenSoundDevice(engine.GetLog());
  backends.links = std::make_unique<DesktopLinkBackend>(engine.GetLog());
  if (options.ads == AdSource::Off) {
    backends.ads = std::make_unique<OfflineAdProvider>();
  } else {
    backends.ads = std::make_unique<HouseAdProvider>(HouseAdSettings{});
  }
  return AddStandardModules(engine, std::move(backends));
}

class WindowedPlatform final : public HostPlatform {
 public:
  WindowedPlatform(SdlWindow& window, const WindowOptions& options, std::ostream& err,
                   std::string programName)
      : window_(window), options_(options), err_(err), programName_(std::move(programName)) {}

  std::string StartLine(const HeadlessOptions& options) const override {
    const glm::ivec2 size = window_.DrawableSize();
    std::ostringstream line;
    line << "Windowed run: seed " << options.seed << ", " << size.x << "x" << size.y
         << ", save folder '" << options.folders.saveFolder.string() << "'";
    return line.str();
  }

  Result<void> AddModules(Engine& engine, const Game& game,
                          const HeadlessOptions& options) override {
    if (Result<void> added = AddWindowedModules(engine, game, options); !added) {
      return added;
    }
    Result<WindowModules> modules =
        AddWindowModules(engine, window_, options_.stats, options_.touch);
    if (!modules) {
      return Failure{modules.Error()};
    }
    renderer_ = modules->renderer;
    events_ = modules->events;
    engine.AddModule(std::make_unique<LostDisplayCommit>(engine, err_, programName_));
    return {};
  }

  ScriptCommandTable Commands() override {
    // The lambda looks up renderer_ when the command runs, so the table itself can be built before
    // the renderer exists.
    return {{"screenshot", [this](Engine&, ScriptLine& line) -> Result<void> {
               const std::string file = std::string(line.Rest());
               if (file.empty()) {
                 return Failure{"screenshot needs a FILE"};
               }
               return renderer_->SaveScreenshot(file);
             }}};
  }

  // Each frame steps the engine by the time the previous frame took. `elapsed` adds up those
  // clamped steps, so stalls and time without focus do not use up options.seconds; a negative
  // value removes the limit.
  void RunFor(Engine& engine, const HeadlessOptions& options,
              const std::function<bool()>& stop) override {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double elapsed = 0.0;
    double frameSeconds = 1.0 / 60.0;  // the first frame has nothing to measure
    while (!stop() && !engine.QuitRequested() &&
           (options.seconds < 0.0 || elapsed < options.seconds)) {
      if (!events_->Pump()) {
        events_->WaitForFocus();
        last = Clock::now();  // the time away is not a frame
        // Going back to the loop condition matters: the wait also ends when the window is closed,
        // and the quit request must be seen before another step.
        continue;
      }
      engine.Step(frameSeconds);
      elapsed += frameSeconds;
      const auto now = Clock::now();
      const double measured = std::chrono::duration<double>(now - last).count();
      last = now;
      // The renderer gets the unclamped time while the next step gets the clamped one: after a
      // stall of 0.25 s it is told 0.25, but the game moves on by 0.1.
      renderer_->SetFrameSeconds(measured);
      frameSeconds = std::min(measured, kLongestFrameSeconds);
    }
  }

  bool Closed(const Engine& engine) const override { return engine.QuitRequested(); }

  Result<void> Finish(Engine& engine) override {
    (void)engine;
    if (!options_.screenshot) {
      return {};
    }
    return renderer_->SaveScreenshot(*options_.screenshot);
  }

 private:
  SdlWindow& window_;
  const WindowOptions& options_;
  std::ostream& err_;
  std::string programName_;
  Renderer* renderer_ = nullptr;
  WindowEvents* events_ = nullptr;
};

}  // namespace

std::optional<int> RunWindowed(const Game& game, const HeadlessOptions& options,
                               const WindowOptions& window, std::ostream& out, std::ostream& err,
                               std::string& whyNot) {
  Result<std::unique_ptr<SdlWindow>> opened =
      SdlWindow::Open(game.programName, window.size, window.context);
  if (!opened) {
    whyNot = opened.Error();
    return std::nullopt;
  }
  WindowedPlatform platform(**opened, window, err, game.programName);
  // The engine, and with it the renderer, is gone when RunGame returns: the GL context is
  // still current then, and the window closes after.
  return RunGame(game, options, platform, out, err);
}

}  // namespace engine
