#pragma once
/// The minimap's markers: which animals it shows and where the player stands and looks. The
/// module keeps the list; drawing it is the windowed host's business.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Module.h"

namespace engine {

class MinimapMarker;
class Transform;

/// One marker as the map shows it.
struct MinimapEntry {
  /// Path of the marked object.
  std::string path;
  /// What the map draws ("Animal", "Player", ...).
  std::string icon;
  /// World position, metres.
  glm::vec3 position{0.0f};
  /// Degrees clockwise from north (+z) that the object faces.
  float heading = 0.0f;
};

/// Holds the markers of enabled MinimapMarker components on active objects, in the order
/// they were shown; a marker leaves the list the moment it is removed, disabled or destroyed.
class Minimap final : public Module {
 public:
  /// Every marker shown now, with its object's current position and heading.
  std::vector<MinimapEntry> Markers() const;
  /// The markers themselves, in the same order: for a view that reads them every frame and
  /// needs no paths.
  const std::vector<MinimapMarker*>& Shown() const { return markers_; }
  /// Degrees clockwise from north (+z) that `transform` faces, 0 to 360.
  static float Heading(const Transform& transform);

 private:
  friend class MinimapMarker;
  void Show(MinimapMarker& marker);
  void Hide(MinimapMarker& marker);

  std::vector<MinimapMarker*> markers_;
};

}  // namespace engine
