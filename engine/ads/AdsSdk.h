#pragma once
/// The mobile ads SDK as the game's ads manager uses it: initialise once, then create
/// interstitial, rewarded and banner ads (InterstitialAd, RewardedAd, BannerView) for ad-unit ids.
///
/// Threading: loads complete asynchronously and every ad event is raised on the SDK's own
/// callback thread, outside the frame loop. A handler running there must not touch game state
/// or write the engine log (neither is thread-safe); wrap it with OnMainThread, which carries
/// the call to the main thread at the start of the next frame. The SDK itself only ever writes
/// the log on the main thread.

#include <functional>
#include <memory>
#include <utility>

#include "engine/ads/AdEvents.h"
#include "engine/ads/AdProvider.h"
#include "engine/ads/AdsCore.h"
#include "engine/core/Module.h"

namespace engine {
class Engine;
}

namespace engine {

/// The ads module. Add it to the engine it was built with (the engine must outlive it); the
/// callback thread stops when the engine quits, so no event arrives after that.
class AdsSdk final : public Module {
 public:
  /// `provider` must not be null.
  AdsSdk(Engine& engine, std::unique_ptr<AdProvider> provider);
  /// Stops the callback thread.
  ~AdsSdk() override;

  /// Starts the provider; `onComplete` (may be empty) runs once on the callback thread when it
  /// is ready. Ads may be created and loaded before that.
  void Initialize(std::function<void()> onComplete);
  /// True once initialisation completed. Any thread.
  bool IsInitialized() const;

  /// A handler that, called on any thread, runs `handler` with copies of the sender and data on
  /// the main thread at the start of the next frame. The call is dropped when the ad was
  /// destroyed or the SDK is gone by then.
  template <class Args>
  AdHandler<Args> OnMainThread(AdHandler<Args> handler) const;
  /// Runs `work` on the main thread at the start of the next frame unless the SDK is gone by
  /// then. Any thread.
  void PostToMainThread(std::function<void()> work) const;

  /// Blocks until every callback already due has been raised (real-time delays still pending
  /// are not waited for). For tests and headless scripts; not from the callback thread.
  void WaitForCallbacks();
  /// True when called on the SDK's callback thread.
  bool IsCallbackThread() const;

  /// The provider the SDK was built with.
  AdProvider& Provider() const;

  PhaseSet Phases() const override { return {Phase::Input}; }
  /// Lets the provider close timed-out or dismissed full-screen ads.
  void RunPhase(Phase phase, const GameTime& time) override;
  /// Stops the callback thread.
  void OnQuit() override;

 private:
  friend class AdObject;

  std::shared_ptr<detail::AdsCore> core_;
};

template <class Args>
AdHandler<Args> AdsSdk::OnMainThread(AdHandler<Args> handler) const {
  if (!handler) {
    return {};
  }
  auto shared = std::make_shared<const AdHandler<Args>>(std::move(handler));
  std::weak_ptr<detail::AdsCore> core = core_;
  return [core, shared](const AdSender& sender, const Args& args) {
    if (const auto live = core.lock()) {
      live->PostToMainThread([shared, sender, args] {
        if (sender.IsLive()) {
          (*shared)(sender, args);
        }
      });
    }
  };
}

}  // namespace engine
