#pragma once
/// The 32 named layers that objects sit on, and masks over them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The layer every new object starts on.
inline constexpr int kDefaultLayer = 0;
/// Layers are numbered 0 to kLayerCount - 1.
inline constexpr int kLayerCount = 32;

/// A set of layers as 32 bits (bit n = layer n).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// Layer names of one engine; unnamed layers have the empty name. The engine names its own
/// layers (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); the game
/// names the rest it uses.
class LayerNames {
 public:
  /// The engine's own layers named, the rest unnamed.
  LayerNames();

  /// The name of layer 0 to 31 (empty when unnamed or out of range).
  const std::string& Name(int layer) const;
  /// Names a layer; out-of-range layers are ignored.
  void SetName(int layer, std::string name);
  /// The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  /// The mask of the named layers; unknown names add nothing.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

/// True when `layer` (0 to 31) is in `mask`.
constexpr bool InMask(LayerMask mask, int layer) {
  return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

}  // namespace engine
