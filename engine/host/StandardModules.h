#pragma once
/// The modules every game runs with, on the backends a host chooses: the list is written here
/// once, and each host (headless now, windowed later) brings only its backends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ads/AdProvider.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"
#include "engine/nav/NavMesh.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Network.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Engine;
}

namespace engine {

/// What the standard modules run on. Left empty, a backend is the module's own default.
struct Backends {
  /// The save store.
  struct Store {
    /// Folder of the save (created when missing); the navigation cache lives below it.
    std::filesystem::path folder;
    /// What the store knows of the program whose saves it holds.
    StoreOptions options;
    /// Called after every commit that reached the save file; empty: nothing.
    std::function<void()> committed;
  };
  Store store;
  /// The game's packaged data folder, read by Assets.
  std::filesystem::path assetsFolder;
  /// The sound device; null: silent.
  std::unique_ptr<AudioBackend> audio;
  /// Local time: empty, the system clock; else a simulated clock that starts at these ticks and
  /// moves on with the unscaled time the engine steps.
  std::optional<std::uint64_t> simulatedClockStart;
  /// Asks whether the internet is reachable; empty: the machine's network interfaces.
  ReachabilityProbe network;
  /// Opens web links; null: the headless one (logged, nothing opened).
  std::unique_ptr<LinkBackend> links;
  /// Serves the ads; must not be null.
  std::unique_ptr<AdProvider> ads;
  /// Threads that build a navigation mesh the cache does not have, 1 to 64 (the browser has one).
  std::int32_t navBuildThreads = NavMeshOptions{}.buildThreads;
};

/// Adds the standard modules to `engine`, in this order: the store opened in
/// `backends.store.folder` (first, so its quit hook commits before any other module shuts
/// down), the gamepad, the touch controls, UI events, keyboard, mouse, cursor, audio, link opener,
/// network, busy indicator, clock, assets, physics, navigation (cached in "navcache" under the
/// store folder) and ads. Fails with one line saying why the store could not be opened (another
/// game process holds the folder, say); then no module was added.
Result<void> AddStandardModules(Engine& engine, Backends backends);

}  // namespace engine
