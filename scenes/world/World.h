#pragma once
/// The generated outdoor world as plain data: terrain heights, clearings, obstacles and walls.
/// Navigation and drawing build from this without knowing about physics.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Heightfield.h"

namespace scenes::world {

/// What stands on the ground.
enum class ObstacleKind : std::uint8_t { Tree, Rock };

/// A tree or rock, as a round footprint on the ground.
struct Obstacle {
  ObstacleKind kind = ObstacleKind::Tree;
  /// The ground point under its centre, world metres.
  glm::vec3 base{0.0f};
  /// Footprint radius at ground level, metres (a tree's trunk, a rock's rim).
  float radius = 0.0f;
  /// From the base to the top, metres.
  float height = 0.0f;
};

/// A flattened clearing where a level starts.
struct Clearing {
  /// Its centre on the ground, world metres.
  glm::vec3 centre{0.0f};
  /// Radius of its flat ground, metres.
  float radius = 0.0f;
};

/// An axis-aligned wall box along the boundary.
struct Wall {
  glm::vec3 centre{0.0f};
  /// Edge lengths, metres.
  glm::vec3 size{0.0f};
};

/// Everything the generator made from one set of settings.
struct World {
  engine::Heightfield terrain;
  std::vector<Clearing> clearings;
  std::vector<Obstacle> obstacles;
  std::vector<Wall> walls;
  /// Half the side of the square the player may roam in, around the origin, metres (inside the
  /// rim).
  float playableHalfSize = 0.0f;
};

}  // namespace scenes::world
