#pragma once
/// What a navigation mesh is built from: terrain heights, obstacle footprints and the size of
/// the animals that walk on it. Plain data, filled by the scene from the level's world.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Heightfield.h"

namespace engine {

/// An upright cylinder nobody walks through: a tree trunk or a round rock.
struct NavCylinder {
  /// Centre of the bottom, at ground level (world metres).
  glm::vec3 base{0.0f};
  /// Metres, > 0.
  float radius = 0.5f;
  /// Metres above `base`, > 0.
  float height = 2.0f;
};

/// An upright box turned about +Y that nobody walks through: a boulder.
struct NavBox {
  /// Centre of the bottom face, at ground level (world metres).
  glm::vec3 base{0.0f};
  /// Half the size along the box's own X and Z axes, metres, > 0.
  glm::vec2 halfSize{0.5f};
  /// Metres above `base`, > 0.
  float height = 1.0f;
  /// Turn about +Y, degrees (same sense as Transform rotations).
  float yawDegrees = 0.0f;
};

/// Size and reach of the agents the mesh is built for.
struct NavAgentSettings {
  /// Metres, 0.05 to 5: the mesh keeps this far from obstacles and from its outer edge.
  float radius = 0.5f;
  /// Metres of headroom the agent needs, > 0.
  float height = 2.0f;
  /// Metres, >= 0: the highest step up or down between neighbouring ground.
  float maxClimb = 0.4f;
  /// Degrees, 0 to 89: steeper ground is not walkable.
  float maxSlope = 45.0f;
};

/// Everything a navigation mesh is built from; its hash keys the disk cache.
struct NavBuildInput {
  Heightfield terrain;
  std::vector<NavCylinder> cylinders;
  std::vector<NavBox> boxes;
  NavAgentSettings agent;
};

}  // namespace engine
