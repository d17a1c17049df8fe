#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

StereoGains PanGains(float pan) {
  // NaN pans to the centre rather than through clamp.
  const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  const float angle = (p + 1.0f) * 0.25f * 3.14159265358979f;
  return {std::cos(angle), std::sin(angle)};
}

float DistanceGain(float distance, float minDistance, float maxDistance) {
  if (!(distance > minDistance)) {
    return 1.0f;
  }
  if (distance >= maxDistance) {
    return 0.0f;
  }
  const float fade = (maxDistance - distance) / (maxDistance - minDistance);
  return minDistance / distance * fade;
}

StereoGains SpatialGains(const ListenerPose& listener, const SpatialSettings& spatial) {
  const glm::vec3 offset = spatial.position - listener.position;
  const float distance = glm::length(offset);
  // A sound at the ears has no side; it plays in the middle.
  const float pan =
      distance > 1e-4f ? glm::dot(offset / distance, listener.rotation * glm::vec3(1, 0, 0)) : 0.0f;
  const StereoGains panned = PanGains(pan);
  const float gain = DistanceGain(distance, spatial.minDistance, spatial.maxDistance);
  return {panned.left * gain, panned.right * gain};
}

}  // namespace engine
