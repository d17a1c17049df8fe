#pragma once
/// A full-screen ad the player chooses to watch for a reward.

#include <string>
#include <utility>

#include "engine/ads/AdEvents.h"
#include "engine/ads/AdObject.h"

namespace engine {

/// A rewarded ad for one ad unit, with its events. Main thread only; the handlers run on the
/// SDK's callback thread (wrap them with AdsSdk::OnMainThread to run them in the frame).
/// Events of one show come in the order opening, earned reward, closed; or failed to show.
class RewardedAd final : public AdObject {
 public:
  /// A malformed `adUnitId` is logged once and fails every load.
  RewardedAd(AdsSdk& sdk, std::string adUnitId);

  /// A loaded ad is waiting to be shown (false again once shown).
  using AdObject::IsLoaded;
  /// Shows the loaded ad; without one, the failed-to-show handlers hear why.
  using AdObject::Show;

  /// Adds a handler for a completed load (IsLoaded is already true when it runs).
  void OnAdLoaded(AdHandler<AdEventArgs> handler) { Slot().OnAdLoaded(std::move(handler)); }
  /// Adds a handler for a failed load, with the reason.
  void OnAdFailedToLoad(AdHandler<AdError> handler) { Slot().OnAdFailedToLoad(std::move(handler)); }
  /// Adds a handler for the ad covering the screen.
  void OnAdOpening(AdHandler<AdEventArgs> handler) { Slot().OnAdOpening(std::move(handler)); }
  /// Adds a handler for a show that failed, with the message.
  void OnAdFailedToShow(AdHandler<AdError> handler) { Slot().OnAdFailedToShow(std::move(handler)); }
  /// Adds a handler for the reward the player earned by watching.
  void OnUserEarnedReward(AdHandler<Reward> handler) {
    Slot().OnUserEarnedReward(std::move(handler));
  }
  /// Adds a handler for the ad closing.
  void OnAdClosed(AdHandler<AdEventArgs> handler) { Slot().OnAdClosed(std::move(handler)); }
};

}  // namespace engine
