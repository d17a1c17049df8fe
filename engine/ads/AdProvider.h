#pragma once
/// Where ads come from: house ads on desktop, a script in tests, a network SDK on phones.

#include <functional>
#include <memory>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSlot.h"
#include "engine/ads/CallbackThread.h"

namespace engine {
class Engine;
}

namespace engine {

/// What the SDK lends its provider for as long as the provider lives.
struct AdProviderContext {
  /// Main thread only.
  Engine& engine;
  /// Where provider results are raised (AdSlot's events).
  CallbackThread& callbacks;
  /// Runs work on the main thread at the start of the next frame, unless the SDK is gone by
  /// then. Any thread.
  std::function<void(std::function<void()>)> postToMainThread;
};

/// A source of ads. Every call below comes on the main thread; results are raised on the
/// callback thread through the slot. A provider keeps slots only as weak references.
class AdProvider {
 public:
  virtual ~AdProvider() = default;

  /// Called once, before any other call.
  virtual void Attach(const AdProviderContext& context) = 0;
  /// Starts the provider; `ready` must run once on the callback thread.
  virtual void Initialize(std::function<void()> ready) = 0;
  /// A new ad with a well-formed unit id (malformed ones never reach the provider).
  virtual void Created(const std::shared_ptr<AdSlot>& slot) = 0;
  /// Loads an ad: later LoadCompleted or LoadFailed on the slot (banners: also displayed).
  virtual void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) = 0;
  /// Shows the loaded full-screen ad: later Opening, (RewardEarned,) Closed, or ShowFailed.
  virtual void Show(const std::shared_ptr<AdSlot>& slot) = 0;
  /// The game destroyed the ad: remove whatever of it is on screen.
  virtual void Destroyed(const std::shared_ptr<AdSlot>& slot) = 0;
  /// Once per frame on the main thread, at the input phase.
  virtual void OnFrame() {}
};

}  // namespace engine
