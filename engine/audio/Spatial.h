#pragma once
/// How loud a sound is in each ear: the pan law and the fall-off with distance.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Where the ears are: a position in the world (metres) and a rotation whose +X is the right.
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Where a voice sounds from and how its loudness falls off, in metres.
struct SpatialSettings {
  /// World position of the sound.
  glm::vec3 position{0.0f};
  /// Full loudness up to this distance, > 0.
  float minDistance = 1.0f;
  /// Silent from this distance on, > minDistance.
  float maxDistance = 80.0f;
};

/// Gain of each output channel.
struct StereoGains {
  float left = 1.0f;
  float right = 1.0f;
};

/// Constant-power pan: `pan` -1 (all left) to 1 (all right), clamped; left² + right² = 1.
StereoGains PanGains(float pan);

/// Loudness at `distance` metres: 1 up to `minDistance`, then inverse distance faded to 0 at
/// `maxDistance`, so that a sound walking out of range never cuts off with a step.
float DistanceGain(float distance, float minDistance, float maxDistance);

/// Both ears' gains of a sound placed by `spatial` heard from `listener`: the distance gain,
/// panned by how far the sound lies to the listener's right.
StereoGains SpatialGains(const ListenerPose& listener, const SpatialSettings& spatial);

}  // namespace engine
