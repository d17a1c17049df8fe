#pragma once
/// The ad units the game serves, read from the packaged settings file and checked before any ad
/// is requested.

#include <string>
#include <string_view>

#include "engine/services/Assets.h"

namespace ads {

/// Packaged data file holding the game's settings; the ad units sit in its "ads" object.
inline constexpr std::string_view kSettingsFile = "settings.json";

/// One well-formed ad-unit id per ad format, and how often interstitials may interrupt.
struct AdSettings {
  std::string interstitial;
  std::string rewarded;
  std::string banner;
  /// Least seconds of real time between two interstitials shown; 0 shows one on every request.
  float interstitialMinimumSeconds = 90.0f;
};

/// The ad units of kSettingsFile, or one error line naming the file and the field at fault
/// ("settings.json: ads.banner: ...").
engine::Result<AdSettings> LoadAdSettings(const engine::Assets& assets);

}  // namespace ads
