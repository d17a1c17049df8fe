#pragma once
/// Where a house ad's overlay is drawn, shared by the renderer and the host that sends a
/// click on its close button to the ad.

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

/// The rects of one house ad on a screen.
struct HouseAdLayout {
  /// Covers the screen (interstitial and rewarded ads) rather than sitting at an edge.
  bool fullScreen = false;
  /// The ad's own picture.
  Rect card;
  /// The close button of a full-screen ad (empty for banners).
  Rect close;
};

/// The layout of an ad with HouseAd::placement `placement` ("FullScreen", "Bottom", "Top") on
/// a `screen` of pixels; banners are `bannerSize` density-independent pixels, one per pixel of
/// a 720-pixel-high screen.
HouseAdLayout LayOutHouseAd(glm::vec2 screen, const std::string& placement, glm::vec2 bannerSize);

}  // namespace engine
