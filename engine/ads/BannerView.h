#pragma once
/// A banner strip shown while the player is in the menus.

#include <string>

#include "engine/ads/AdObject.h"

namespace engine {

/// A banner for one ad unit: displayed as soon as a load completes, removed by Destroy.
/// Main thread only.
class BannerView final : public AdObject {
 public:
  /// `size` in density-independent pixels (kBannerSize is the standard one); a malformed
  /// `adUnitId` or a size that is not positive is logged once and fails every load.
  BannerView(AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);

  /// The size the banner was created with.
  AdSize Size() const { return Slot().Size(); }
  /// The screen edge the banner sits at.
  AdPosition Position() const { return Slot().Position(); }
};

}  // namespace engine
