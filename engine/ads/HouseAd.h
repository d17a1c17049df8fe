#pragma once
/// The overlay object of a house ad (one of the game's own promotions) on screen.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Marks a house-ad overlay and says what it shows: full-screen ads cover the screen, banners
/// sit at their edge. Pressing its close button (the "Close" operation) dismisses a
/// full-screen ad at the next frame.
class HouseAd : public Behaviour<HouseAd> {
 public:
  /// AdKindName of the ad.
  std::string kind;
  /// The unit id the ad was loaded for.
  std::string adUnitId;
  /// "FullScreen", or the banner's edge ("Bottom", "Top").
  std::string placement;
  /// Banner size in density-independent pixels; 0 for full-screen ads.
  std::int32_t width = 0;
  std::int32_t height = 0;
  /// The player asked to close the ad.
  bool closeRequested = false;

  /// Asks to close the ad; the provider closes it at the next frame's input phase.
  void Close() { closeRequested = true; }

  static void Describe(TypeBuilder<HouseAd>& type) {
    type.Name("HouseAd")
        .Field("kind", &HouseAd::kind)
        .Field("adUnitId", &HouseAd::adUnitId)
        .Field("placement", &HouseAd::placement)
        .Field("width", &HouseAd::width)
        .Field("height", &HouseAd::height)
        .Field("closeRequested", &HouseAd::closeRequested)
        .Operation("Close", &HouseAd::Close);
  }
};

}  // namespace engine
