#pragma once
/// A full-screen ad shown between rounds.

#include <string>

#include "engine/ads/AdObject.h"

namespace engine {

/// An interstitial ad for one ad unit: load, check, show. Main thread only.
class InterstitialAd final : public AdObject {
 public:
  /// A malformed `adUnitId` is logged once and fails every load.
  InterstitialAd(AdsSdk& sdk, std::string adUnitId);

  /// A loaded ad is waiting to be shown (false again once shown).
  using AdObject::IsLoaded;
  /// Shows the loaded ad; does nothing visible without one (a warning is logged).
  using AdObject::Show;
};

}  // namespace engine
