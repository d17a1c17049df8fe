#include "engine/host/StandardModules.h"

#include "engine/ads/AdsSdk.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/minimap/Minimap.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/physics/Physics.h"
#include "engine/render/ModelLibrary.h"
#include "engine/services/Assets.h"
#include "engine/services/BusyIndicator.h"
#include "engine/services/Cursor.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/services/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreModule.h"
#include "engine/touch/Gamepad.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Result<void> AddStandardModules(Engine& engine, Backends backends) {
  TG_ASSERT(backends.ads != nullptr, "the standard modules need an ads provider");
  Result<std::unique_ptr<KeyValueStore>> opened =
      KeyValueStore::Open(backends.store.folder, backends.store.options, engine.GetLog());
  if (!opened) {
    return std::move(opened).TakeFailure();
  }
  (*opened)->SetCommittedHook(std::move(backends.store.committed));
  engine.AddModule(std::make_unique<StoreModule>(std::move(*opened)));
  // The pad and the fingers decide which controls show before the event system hit-tests
  // this frame's touches.
  engine.AddModule(std::make_unique<touch::Gamepad>());
  engine.AddModule(
      std::make_unique<touch::TouchControls>(engine, touch::InputDevice::KeyboardMouse));
  engine.AddModule(std::make_unique<EventSystem>(engine));
  engine.AddModule(std::make_unique<Keyboard>());
  engine.AddModule(std::make_unique<Mouse>());
  engine.AddModule(std::make_unique<Cursor>());
  engine.AddModule(std::make_unique<Audio>(engine, std::move(backends.audio)));
  engine.AddModule(std::make_unique<LinkOpener>(engine, std::move(backends.links)));
  engine.AddModule(std::make_unique<Network>(std::move(backends.network)));
  engine.AddModule(std::make_unique<BusyIndicator>(engine));
  WallClock& clock = engine.AddModule(std::make_unique<WallClock>(engine));
  if (backends.simulatedClockStart) {
    clock.SetSimulatedTicks(*backends.simulatedClockStart);
  }
  NavMeshOptions navigation;
  navigation.buildThreads = backends.navBuildThreads;
  navigation.cacheFolder = backends.store.folder / "navcache";
  if (!backends.assetsFolder.empty()) {
    navigation.shippedFolder = backends.assetsFolder / kShippedNavCacheFolder;
  }
  engine.AddModule(std::make_unique<Assets>(std::move(backends.assetsFolder)));
  engine.AddModule(std::make_unique<ModelLibrary>(engine));
  engine.AddModule(std::make_unique<Physics>(engine));
  engine.AddModule(std::make_unique<NavMesh>(engine, navigation));
  engine.AddModule(std::make_unique<Minimap>());
  engine.AddModule(std::make_unique<AdsSdk>(engine, std::move(backends.ads)));
  return {};
}

}  // namespace engine
