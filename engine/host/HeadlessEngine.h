#pragma once
/// The standard engine of a headless run: every module with its headless backend.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/host/StandardModules.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine {

/// Where a run keeps its save and finds its packaged data.
struct RunFolders {
  /// Save folder of the key-value store (created when missing).
  std::filesystem::path saveFolder;
  /// The game's packaged data folder, read by Assets.
  std::filesystem::path assetsFolder;
};

/// Where a run's advertisements come from.
enum class AdSource : std::uint8_t {
  House,  ///< the game's own promotions, loaded at once
  Off,    ///< none: every load fails, as on a device without connection
};

/// Local time the headless clock starts at: 2024-06-01 12:00:00, moving on with unscaled time,
/// so that runs are reproducible.
std::uint64_t HeadlessClockStart();

/// The null and simulated backends of a headless run: the store in `folders.saveFolder` with
/// `store`, silent audio, links logged, the network always reachable, the clock from
/// HeadlessClockStart, and the ads of `ads` (house ads load without delay).
Backends HeadlessBackends(const RunFolders& folders, const StoreOptions& store, AdSource ads);

/// Adds the standard modules on HeadlessBackends to `engine`, and the settler that brings every
/// ad result in the next frame. Fails with one line saying why the store could not be opened
/// (another game process holds the folder, say); then no module was added.
Result<void> AddHeadlessModules(Engine& engine, const RunFolders& folders,
                                const StoreOptions& store, AdSource ads = AdSource::House);

/// An engine seeded with `seed` with AddHeadlessModules applied (never null), or its error.
Result<std::unique_ptr<Engine>> CreateHeadlessEngine(std::uint64_t seed, const RunFolders& folders,
                                                     const StoreOptions& store);

/// The run's key-value store, or null when the engine has none.
KeyValueStore* FindStore(const Engine& engine);

}  // namespace engine
