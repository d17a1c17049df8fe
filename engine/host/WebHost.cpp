// The web host: the windowed host's game in a browser page. Frames come from the browser
// (emscripten_set_main_loop, one per display refresh) instead of a loop of our own; the canvas
// is the window and follows the page's size; the save is the store on the page's IndexedDB
// file system (web/save.js mounts it and takes the save's Web Lock before the game starts), and
// it commits, as on a phone, whenever the page is hidden or closed; a pointer the browser frees
// in the hunt pauses it, as the Escape that freed it would. This file stands in for
// WindowedHost.cpp in the browser build, behind the same RunWindowed.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/OfflineAdProvider.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/host/AdCallbackSettler.h"
#include "engine/host/GameRun.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/SdlWindow.h"
#include "engine/host/StandardModules.h"
#include "engine/host/WebLinkBackend.h"
#include "engine/host/WindowedHost.h"
#include "engine/render/Renderer.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "engine/store/IndexedDbSync.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, ReportGameStarted, (), {
  if (Module.onGameStarted) {
    Module.onGameStarted();
  }
});
// clang-format on

// The page runs one game; the page's own calls (visibility, closing, the test bridge below)
// reach its engine through this.
Engine* pageEngine = nullptr;

// Hidden (another tab, the phone's home screen) or closing: commit now, as a phone game does
// when it goes to the background, since the browser may end the page without another frame.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (pageEngine && event->hidden) {
    pageEngine->Suspend();
  }
  return EM_FALSE;
}

// A browser frees a locked pointer on Escape and keeps that key from the page. While the game
// still holds the pointer (the hunt is live), losing it is the Escape the player pressed: the
// game hears it, and pauses. When the game frees the pointer itself (a pause, a panel), it no
// longer holds it by the time the browser says so, and nothing is pressed.
EM_BOOL OnPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void*) {
  if (!pageEngine || event->isActive) {
    return EM_FALSE;
  }
  const Cursor* cursor = pageEngine->Find<Cursor>();
  Keyboard* keys = pageEngine->Find<Keyboard>();
  if (cursor && cursor->IsLocked() && keys) {
    keys->Press(Key::Escape);
    keys->Release(Key::Escape);
  }
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
  if (pageEngine) {
    pageEngine->Suspend();
  }
  return nullptr;  // no "leave this page?" question
}

Result<void> AddWebModules(Engine& engine, const Game& game, const HeadlessOptions& options) {
  Backends backends;
  backends.store = {options.folders.saveFolder, game.store, SyncSaveToIndexedDb};
  backends.assetsFolder = options.folders.assetsFolder;
  backends.audio = OpenSoundDevice(engine.GetLog());
  backends.network = [] {
    return BrowserOnline() != 0 ? Reachability::ReachableViaLocalAreaNetwork
                                : Reachability::NotReachable;
  };
  backends.links = std::make_unique<WebLinkBackend>(engine.GetLog());
  if (options.ads == AdSource::Off) {
    backends.ads = std::make_unique<OfflineAdProvider>();
  } else {
    backends.ads = std::make_unique<HouseAdProvider>(HouseAdSettings{});
  }
  // The page has one thread: a navigation mesh missing from the cache is built on it.
  backends.navBuildThreads = 1;
  if (Result<void> added = AddStandardModules(engine, std::move(backends)); !added) {
    return added;
  }
  // The ads SDK's callbacks wait on the main loop; the settler runs those that are due, last
  // in every frame.
  engine.AddModule(std::make_unique<AdCallbackSettler>(engine.Get<AdsSdk>()));
  return {};
}

class WebPlatform final : public HostPlatform {
 public:
  WebPlatform(SdlWindow& window, WindowOptions options)
      : window_(window), options_(std::move(options)) {}

  std::string StartLine(const HeadlessOptions& options) const override {
    const glm::ivec2 size = window_.DrawableSize();
    std::ostringstream line;
    line << "Browser run: seed " << options.seed << ", " << size.x << "x" << size.y
         << ", save folder '" << options.folders.saveFolder.string() << "'";
    return line.str();
  }

  Result<void> AddModules(Engine& engine, const Game& game,
                          const HeadlessOptions& options) override {
    if (Result<void> added = AddWebModules(engine, game, options); !added) {
      return added;
    }
    Result<WindowModules> modules =
        AddWindowModules(engine, window_, options_.stats, options_.touch);
    if (!modules) {
      return Failure{modules.Error()};
    }
    renderer_ = modules->renderer;
    events_ = modules->events;
    return {};
  }

  // Hands the frames to the browser and never returns. What the frames use lives on the heap
  // (the engine, this platform, the window): the stack of the calls that led here is given up.
  // A page gets no stop signals; the game's quit is its only end.
  void RunFor(Engine& engine, const HeadlessOptions& options,
              const std::function<bool()>& stop) override {
    (void)stop;
    engine_ = &engine;
    seconds_ = options.seconds;
    pageEngine = &engine;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                              OnPointerLockChange);
    last_ = Clock::now();
    ReportGameStarted();
    emscripten_set_main_loop_arg(&WebPlatform::Frame, this, 0, EM_TRUE);
  }

 private:
  using Clock = std::chrono::steady_clock;

  static void Frame(void* self) { static_cast<WebPlatform*>(self)->Step(); }

  void Step() {
    if (engine_->QuitRequested() || (seconds_ >= 0.0 && elapsed_ >= seconds_)) {
      // The game is over (its quit button): commit, and the page shows its last frame.
      engine_->Suspend();
      emscripten_cancel_main_loop();
      return;
    }
    const auto now = Clock::now();
    const double measured = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (!events_->Pump()) {
      return;  // the time away is not a frame
    }
    const double frameSeconds = std::min(measured, kLongestFrameSeconds);
    engine_->Step(frameSeconds);
    elapsed_ += frameSeconds;
    renderer_->SetFrameSeconds(measured);
  }

  SdlWindow& window_;
  WindowOptions options_;
  Renderer* renderer_ = nullptr;
  WindowEvents* events_ = nullptr;
  Engine* engine_ = nullptr;
  double seconds_ = -1.0;
  double elapsed_ = 0.0;
  Clock::time_point last_;
};

}  // namespace

std::optional<int> RunWindowed(const Game& game, const HeadlessOptions& options,
                               const WindowOptions& window, std::ostream& out, std::ostream& err,
                               std::string& whyNot) {
  // The canvas is as large as the page shows it (web/shell.html), not a size given in advance.
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const glm::ivec2 size =
      glm::max(glm::ivec2(static_cast<int>(cssWidth), static_cast<int>(cssHeight)), glm::ivec2(1));
  Result<std::unique_ptr<SdlWindow>> opened =
      SdlWindow::Open(game.programName, size, GlContext::Es30);
  if (!opened) {
    // No falling back to a headless run here: its blocking loop would freeze the page. The
    // page shows this line instead.
    (void)whyNot;
    err << game.programName << ": " << opened.Error() << std::endl;
    return kRunFailed;
  }
  // Leaked on purpose: the page's main loop outlives this call (see RunFor).
  auto* platform = new WebPlatform(*opened->release(), window);
  return RunGame(game, options, *platform, out, err);
}

}  // namespace engine

// What the page's test reads of the running game: the scene, where an object is on the canvas,
// the stored values, the frames stepped. Positions are the canvas's CSS pixels from its top left.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tallgrass_active_scene() {
  static std::string scene;
  scene = engine::pageEngine ? engine::pageEngine->ActiveScene() : std::string();
  return scene.c_str();
}

// Writes the rect of the active object at `path` as left, top, width, height into `rect`; 0
// when no active object there has a RectTransform.
EMSCRIPTEN_KEEPALIVE int tallgrass_object_rect(const char* path, float* rect) {
  if (!engine::pageEngine) {
    return 0;
  }
  engine::Result<engine::Object*> object =
      engine::FindObject(*engine::pageEngine, path, engine::Scope::Active);
  if (!object) {
    return 0;
  }
  engine::Result<engine::RectTransform*> transform = engine::FindComponentOf<engine::RectTransform>(
      **object, "RectTransform", engine::Scope::Active);
  if (!transform) {
    return 0;
  }
  const glm::vec2 screen = engine::pageEngine->Get<engine::EventSystem>().ScreenSize();
  const engine::Rect onScreen = (*transform)->ScreenRect();
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const float toCssX = static_cast<float>(cssWidth) / screen.x;
  const float toCssY = static_cast<float>(cssHeight) / screen.y;
  rect[0] = onScreen.x * toCssX;
  rect[1] = (screen.y - onScreen.y - onScreen.height) * toCssY;
  rect[2] = onScreen.width * toCssX;
  rect[3] = onScreen.height * toCssY;
  return 1;
}

// Every stored value as a JSON object (key: number or text), as the store holds it now.
EMSCRIPTEN_KEEPALIVE const char* tallgrass_stored_values() {
  static std::string text;
  nlohmann::json values = nlohmann::json::object();
  if (engine::StoreModule* store =
          engine::pageEngine ? engine::pageEngine->Find<engine::StoreModule>() : nullptr) {
    for (const engine::KeyValueStore::Entry& entry : store->Store().Entries()) {
      std::visit([&](const auto& value) { values[entry.key] = value; }, entry.value);
    }
  }
  text = values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// Frames the engine has stepped since the page opened.
EMSCRIPTEN_KEEPALIVE double tallgrass_frame_count() {
  return engine::pageEngine ? static_cast<double>(engine::pageEngine->Time().FrameCount()) : 0.0;
}

}  // extern "C"
