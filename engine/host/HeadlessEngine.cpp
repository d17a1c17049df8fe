#include "engine/host/HeadlessEngine.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/OfflineAdProvider.h"
#include "engine/core/Engine.h"
#include "engine/host/AdCallbackSettler.h"
#include "engine/services/WallClock.h"
#include "engine/store/StoreModule.h"

namespace engine {

std::uint64_t HeadlessClockStart() { return TicksFromDate(2024, 6, 1, 12, 0, 0); }

Backends HeadlessBackends(const RunFolders& folders, const StoreOptions& store, AdSource ads) {
  Backends backends;
  backends.store.folder = folders.saveFolder;
  backends.store.options = store;
  backends.assetsFolder = folders.assetsFolder;
  // Sound and links keep their null backends: silent, and links only logged.
  backends.simulatedClockStart = HeadlessClockStart();
  // A headless run must not depend on the machine it runs on: the network is always there.
  backends.network = [] { return Reachability::ReachableViaLocalAreaNetwork; };
  if (ads == AdSource::Off) {
    backends.ads = std::make_unique<OfflineAdProvider>();
  } else {
    // House ads load with no real-time delay, and each frame waits for the load results: a
    // headless frame takes microseconds, so a real delay would decide a script's outcome.
    HouseAdSettings houseAds;
    houseAds.loadingSeconds = 0.0;
    backends.ads = std::make_unique<HouseAdProvider>(houseAds);
  }
  return backends;
}

Result<void> AddHeadlessModules(Engine& engine, const RunFolders& folders,
                                const StoreOptions& store, AdSource ads) {
  if (Result<void> added = AddStandardModules(engine, HeadlessBackends(folders, store, ads));
      !added) {
    return added;
  }
  engine.AddModule(std::make_unique<AdCallbackSettler>(engine.Get<AdsSdk>()));
  return {};
}

Result<std::unique_ptr<Engine>> CreateHeadlessEngine(std::uint64_t seed, const RunFolders& folders,
                                                     const StoreOptions& store) {
  auto engine = std::make_unique<Engine>(seed);
  if (Result<void> added = AddHeadlessModules(*engine, folders, store); !added) {
    return std::move(added).TakeFailure();
  }
  return engine;
}

KeyValueStore* FindStore(const Engine& engine) {
  StoreModule* module = engine.Find<StoreModule>();
  return module ? &module->Store() : nullptr;
}

}  // namespace engine
