/*
 * Fixes the ad kind to interstitial and passes the unit id to AdObject.
 */
#include "engine/ads/InterstitialAd.h"

#include <utility>

namespace engine {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdKind::Interstitial, std::move(adUnitId), {}, AdPosition::Bottom) {}

}  // namespace engine
