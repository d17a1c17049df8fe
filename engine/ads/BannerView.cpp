/*
 * Fixes the ad kind as Banner and leaves the rest to AdObject.
 */
#include "engine/ads/BannerView.h"

#include <utility>

namespace engine {

BannerView::BannerView(AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(sdk, AdKind::Banner, std::move(adUnitId), size, position) {}

}  // namespace engine
