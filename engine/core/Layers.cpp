/*
 * Maps layer numbers to names and back, and builds bit masks from names; several slots start out
 * named, and lookups are exact, case-sensitive linear scans.
 */
#include "engine/core/Layers.h"

namespace engine {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

const std::string& LayerNames::Name(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? names_[static_cast<std::size_t>(layer)] : kNone;
}

void LayerNames::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) {
    names_[static_cast<std::size_t>(layer)] = std::move(name);
  }
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Layer 3 gets no name above, so an empty string could otherwise match an unnamed slot.
  if (name.empty()) {
    return -1;
  }
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) {
      return i;
    }
  }
  return -1;
}

LayerMask LayerNames::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add no bit; with the starting names, "Water" and "UI" give 16 | 32 = 48.
    if (layer >= 0) {
      mask |= 1u << layer;
    }
  }
  return mask;
}

}  // namespace engine
