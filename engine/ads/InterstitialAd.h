#pragma once
/// A full-screen ad shown between rounds.

#include <string>
#include <utility>

#include "engine/ads/AdEvents.h"
#include "engine/ads/AdObject.h"

namespace engine {

/// An interstitial ad for one ad unit: load, check, show, and the events of a show. Main thread
/// only; the handlers run on the SDK's callback thread (wrap them with AdsSdk::OnMainThread).
class InterstitialAd final : public AdObject {
 public:
  /// A malformed `adUnitId` is logged once and fails every load.
  InterstitialAd(AdsSdk& sdk, std::string adUnitId);

  /// A loaded ad is waiting to be shown (false again once shown).
  using AdObject::IsLoaded;
  /// Shows the loaded ad; does nothing visible without one (a warning is logged).
  using AdObject::Show;

  /// Adds a handler for the ad covering the screen.
  void OnAdOpening(AdHandler<AdEventArgs> handler) { Slot().OnAdOpening(std::move(handler)); }
  /// Adds a handler for a show that failed, with the message.
  void OnAdFailedToShow(AdHandler<AdError> handler) { Slot().OnAdFailedToShow(std::move(handler)); }
  /// Adds a handler for the ad closing.
  void OnAdClosed(AdHandler<AdEventArgs> handler) { Slot().OnAdClosed(std::move(handler)); }
};

}  // namespace engine
