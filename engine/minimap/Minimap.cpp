#include "engine/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"

namespace engine {

float Minimap::Heading(const Transform& transform) {
  const glm::vec3 forward = transform.Forward();
  const float heading = glm::degrees(std::atan2(forward.x, forward.z));
  return heading < 0.0f ? heading + 360.0f : heading;
}

std::vector<MinimapEntry> Minimap::Markers() const {
  std::vector<MinimapEntry> entries;
  entries.reserve(markers_.size());
  for (const MinimapMarker* marker : markers_) {
    const Transform& transform = marker->GetTransform();
    entries.push_back(
        {marker->GetObject().Path(), marker->icon, transform.Position(), Heading(transform)});
  }
  return entries;
}

void Minimap::Show(MinimapMarker& marker) { markers_.push_back(&marker); }

void Minimap::Hide(MinimapMarker& marker) {
  markers_.erase(std::remove(markers_.begin(), markers_.end(), &marker), markers_.end());
}

void MinimapMarker::RemoveMarker() {
  state_.removed = true;
  if (state_.map) {
    state_.map->Hide(*this);
    state_.map = nullptr;
  }
}

void MinimapMarker::OnEnable() {
  // Checking the map too keeps a marker from being listed twice.
  if (state_.removed || state_.map) {
    return;
  }
  state_.map = GetEngine().Find<Minimap>();
  if (state_.map) {
    state_.map->Show(*this);
  }
}

void MinimapMarker::OnDisable() {
  if (state_.map) {
    state_.map->Hide(*this);
    state_.map = nullptr;
  }
}

}  // namespace engine
