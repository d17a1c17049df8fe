#pragma once
/// What kind of ad a unit serves, and where and how large a banner is.

#include <cstdint>
#include <string_view>

namespace engine {

/// The three ad formats the game uses.
enum class AdKind : std::uint8_t { Interstitial, Rewarded, Banner };

/// "Interstitial", "Rewarded" or "Banner".
std::string_view AdKindName(AdKind kind);

/// A banner's size in density-independent pixels (both > 0 for a banner that can load).
struct AdSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(AdSize, AdSize) = default;
};

/// The standard banner, 320 x 50.
inline constexpr AdSize kBannerSize{320, 50};

/// The screen edge a banner is anchored to.
enum class AdPosition : std::uint8_t { Top, Bottom };

/// "Top" or "Bottom".
std::string_view AdPositionName(AdPosition position);

}  // namespace engine
