/*
 * Fixes the ad kind to rewarded and passes the unit id on.
 */
#include "engine/ads/RewardedAd.h"

#include <utility>

namespace engine {

RewardedAd::RewardedAd(AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdKind::Rewarded, std::move(adUnitId), {}, AdPosition::Bottom) {}

}  // namespace engine
