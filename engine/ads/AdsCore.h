#pragma once
/// The SDK's state behind AdsSdk, shared with the ad objects. They hold it weakly, so an ad
/// object may outlive the SDK (and the engine) and simply stops doing anything.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdProvider.h"
#include "engine/ads/CallbackThread.h"

namespace engine {
class Engine;
}

namespace engine::detail {

/// Owns the provider and the callback thread; every call but PostToMainThread on the main
/// thread.
class AdsCore : public std::enable_shared_from_this<AdsCore> {
 public:
  /// `provider` must not be null; the engine must outlive the core's callback thread.
  AdsCore(Engine& engine, std::unique_ptr<AdProvider> provider);
  /// Stops the callback thread before the provider goes.
  ~AdsCore();
  AdsCore(const AdsCore&) = delete;
  AdsCore& operator=(const AdsCore&) = delete;

  /// Hands the provider its context; once, right after construction.
  void Attach();
  /// The engine whose main thread runs posted work.
  Engine& GetEngine() const { return engine_; }
  /// The thread ad events are raised on.
  CallbackThread& Callbacks() { return callbacks_; }
  /// The provider the SDK was built with.
  AdProvider& Provider() const { return *provider_; }

  /// Runs `work` on the main thread at the start of the next frame unless this core is gone.
  /// Any thread.
  void PostToMainThread(std::function<void()> work);
  /// Starts the provider; `onComplete` (may be empty) runs on the callback thread when ready.
  void Initialize(std::function<void()> onComplete);
  /// True once the provider reported ready. Any thread.
  bool IsInitialized() const { return initialized_; }

  /// A new ad; a malformed unit id or banner size is logged once here and fails every load.
  std::shared_ptr<AdSlot> CreateSlot(AdKind kind, std::string adUnitId, AdSize size,
                                     AdPosition position);
  /// Starts a load unless one is in flight.
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request);
  /// Shows the loaded ad, or raises a failed show when none is loaded.
  void Show(const std::shared_ptr<AdSlot>& slot);
  /// Silences the slot and takes it off the screen.
  void Destroy(const std::shared_ptr<AdSlot>& slot);
  /// Per-frame provider work.
  void OnFrame();
  /// Stops the callback thread: no event is raised and the provider is not called any more.
  void Shutdown();

 private:
  void AssertMainThread() const;

  Engine& engine_;
  std::unique_ptr<AdProvider> provider_;
  CallbackThread callbacks_;
  std::atomic<bool> initialized_ = false;
  bool shutDown_ = false;
};

}  // namespace engine::detail
