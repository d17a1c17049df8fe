#include "engine/host/HeadlessEngine.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/OfflineAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/host/AdCallbackSettler.h"
#include "engine/minimap/Minimap.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/services/Assets.h"
#include "engine/services/BusyIndicator.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Network.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/EventSystem.h"

namespace engine {

std::uint64_t HeadlessClockStart() { return TicksFromDate(2024, 6, 1, 12, 0, 0); }

Result<void> AddHeadlessModules(Engine& engine, const RunFolders& folders,
                                const StoreOptions& store, AdSource ads) {
  Result<std::unique_ptr<KeyValueStore>> opened =
      KeyValueStore::Open(folders.saveFolder, store, engine.GetLog());
  if (!opened) {
    return std::move(opened).TakeFailure();
  }
  // The store goes first: its quit hook commits before any other module shuts down.
  engine.AddModule(std::make_unique<StoreModule>(std::move(*opened)));
  engine.AddModule(std::make_unique<EventSystem>(engine));
  engine.AddModule(std::make_unique<Keyboard>());
  engine.AddModule(std::make_unique<Cursor>());
  engine.AddModule(std::make_unique<Audio>(engine));
  engine.AddModule(std::make_unique<LinkOpener>(engine));
  // A headless run must not depend on the machine it runs on: the network is always there.
  engine.AddModule(
      std::make_unique<Network>([] { return Reachability::ReachableViaLocalAreaNetwork; }));
  engine.AddModule(std::make_unique<BusyIndicator>(engine));
  engine.AddModule(std::make_unique<WallClock>(engine)).SetSimulatedTicks(HeadlessClockStart());
  engine.AddModule(std::make_unique<Assets>(folders.assetsFolder));
  engine.AddModule(std::make_unique<Physics>(engine));
  NavMeshOptions navigation;
  navigation.cacheFolder = folders.saveFolder / "navcache";
  engine.AddModule(std::make_unique<NavMesh>(engine, navigation));
  engine.AddModule(std::make_unique<Minimap>());
  // House ads load with no real-time delay, and each frame waits for the load results: a
  // headless frame takes microseconds, so a real delay would decide a script's outcome.
  HouseAdSettings houseAds;
  houseAds.loadingSeconds = 0.0;
  std::unique_ptr<AdProvider> provider;
  if (ads == AdSource::Off) {
    provider = std::make_unique<OfflineAdProvider>();
  } else {
    provider = std::make_unique<HouseAdProvider>(houseAds);
  }
  auto& sdk = engine.AddModule(std::make_unique<AdsSdk>(engine, std::move(provider)));
  engine.AddModule(std::make_unique<AdCallbackSettler>(sdk));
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
