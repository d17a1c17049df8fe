#pragma once
/// The key-value store as an engine module: the engine owns the store and commits it at the
/// moments the game relies on (scene load, suspend, quit).

#include <memory>

#include "engine/core/Module.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

/// Owns the run's KeyValueStore and Saves it before each scene load, on suspend and on quit.
/// A refused commit is logged by the store and retried at the next of these moments.
class StoreModule : public Module {
 public:
  /// Takes an opened store; `store` must not be null.
  explicit StoreModule(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}

  /// The store the game reads and writes.
  KeyValueStore& Store() { return *store_; }

  /// Commits what the ending scene wrote.
  void OnBeforeSceneLoad() override { store_->Save(); }
  /// Commits before the system may kill the backgrounded game.
  void OnSuspend() override { store_->Save(); }
  /// Commits the final state when the engine goes away.
  void OnQuit() override { store_->Save(); }

 private:
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
