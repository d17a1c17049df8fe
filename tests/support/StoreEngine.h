#pragma once
// An engine with nothing but the key-value store, saving in a fresh scratch folder: enough for
// the game's small components and values that read or write the save, without the physics,
// navigation, audio and ads thread of a whole headless run (GameTestEngine.h). Users link
// tg_engine_store.

#include <memory>
#include <stdexcept>

#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreModule.h"

namespace game::test {

class StoreEngine {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  StoreEngine() {
    engine::Result<std::unique_ptr<engine::KeyValueStore>> opened =
        engine::KeyValueStore::Open(scratch_.Path(), app::StoreOptions(), engine_.GetLog());
    if (!opened) {
      throw std::runtime_error(std::move(opened).TakeFailure().message);
    }
    store_ = &engine_.AddModule(std::make_unique<engine::StoreModule>(std::move(*opened))).Store();
  }

  engine::Engine& Engine() { return engine_; }
  engine::KeyValueStore& Store() { return *store_; }

  /// Steps `frames` frames of kFrame seconds.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_.Step(kFrame);
    }
  }
  /// Steps frames until `seconds` of unscaled time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  engine::test::ScratchFolder scratch_;
  engine::Engine engine_;
  engine::KeyValueStore* store_ = nullptr;
};

}  // namespace game::test
