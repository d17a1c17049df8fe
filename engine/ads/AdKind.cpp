/*
 * Gives the ad enums fixed names as views of string literals, which stay valid for the whole run.
 */
#include "engine/ads/AdKind.h"

namespace engine {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Rewarded:
      return "Rewarded";
    case AdKind::Banner:
      return "Banner";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Interstitial";
}

std::string_view AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
  }
  return "Bottom";
}

}  // namespace engine
