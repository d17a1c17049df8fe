#pragma once
/// The key-value store as an engine module: the engine owns the store and commits it at the
/// moments the game relies on (scene load, suspend, quit).

#include <memory>

#include "engine/core/Module.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

/// Owns the run's KeyValueStore and Saves it after each scene load (so what the old scene wrote
/// on its way out is in), on suspend and on quit. A refused commit is logged by the store and
/// retried at the next of these moments; the host reads LastCommitFailed at the end of a run.
class StoreModule : public Module {
 public:
  /// Takes an opened store; `store` must not be null.
  explicit StoreModule(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}

  /// The store the game reads and writes.
  KeyValueStore& Store() { return *store_; }

  /// True when the latest commit was refused (its changes are still pending).
  bool LastCommitFailed() const { return lastCommitFailed_; }

  /// Commits what the ending scene and the new one's start wrote.
  void OnSceneLoaded() override { Commit(); }
  /// Commits before the system may kill the backgrounded game.
  void OnSuspend() override { Commit(); }
  /// Commits the final state when the engine goes away.
  void OnQuit() override { Commit(); }

 private:
  void Commit() { lastCommitFailed_ = !store_->Save().Ok(); }

  std::unique_ptr<KeyValueStore> store_;
  bool lastCommitFailed_ = false;
};

}  // namespace engine
