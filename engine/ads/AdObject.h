#pragma once
/// What the three ad formats share: an ad-unit id, loading, and destruction.

#include <memory>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSlot.h"
#include "engine/ads/AdsCore.h"

namespace engine {

class AdsSdk;

/// Base of InterstitialAd, RewardedAd and BannerView; used on the main thread only. It may
/// outlive its SDK and its engine: it then does nothing.
class AdObject {
 public:
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  /// The unit id the ad was created for.
  const std::string& AdUnitId() const { return slot_->AdUnitId(); }
  /// Starts loading an ad. Ignored while a load is in flight, after Destroy, and once the SDK
  /// is gone; a malformed unit id fails the load.
  void LoadAd(const AdRequest& request);
  /// Releases the ad and takes it off the screen; no event is raised afterwards. Waits for a
  /// handler of this ad still running on the callback thread. Idempotent.
  void Destroy();

 protected:
  AdObject(AdsSdk& sdk, AdKind kind, std::string adUnitId, AdSize size, AdPosition position);
  /// Destroys the ad.
  ~AdObject();

  /// A loaded ad is waiting to be shown.
  bool IsLoaded() const { return slot_->IsLoaded(); }
  /// Shows the loaded ad (then not loaded any more); without one, a failed show is raised.
  void Show();
  /// The shared state, for subscriptions.
  AdSlot& Slot() const { return *slot_; }

 private:
  std::weak_ptr<detail::AdsCore> core_;
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine
