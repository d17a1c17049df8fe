#pragma once
/// Puts its object on the minimap while it is enabled on an active object.

#include <string>

#include "engine/core/Component.h"

namespace engine {

class Minimap;

/// Needs the engine's Minimap module (without one it marks nothing). RemoveMarker takes the
/// marker off at once, for good: a dead animal leaves the map even while its body stays.
class MinimapMarker : public Behaviour<MinimapMarker> {
 public:
  /// What the map draws for this object ("Animal", "Player").
  std::string icon = "Animal";

  static void Describe(TypeBuilder<MinimapMarker>& type) {
    type.Name("MinimapMarker")
        .Field("icon", &MinimapMarker::icon)
        .Operation("RemoveMarker", &MinimapMarker::RemoveMarker);
  }

  /// Takes the marker off the map now; it does not come back.
  void RemoveMarker();
  /// True while the map shows this marker.
  bool Shown() const { return state_.map != nullptr; }

  /// Shows the marker unless it was removed.
  void OnEnable() override;
  /// Hides the marker.
  void OnDisable() override;

 private:
  // Which map shows it belongs to this instance: a copy starts unshown.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    Minimap* map = nullptr;
    bool removed = false;
  };
  State state_;
};

}  // namespace engine
