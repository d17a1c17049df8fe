/*
 * Copies the terrain and restates obstacles and walls as simple solids for the navigation build.
 */
#include "scenes/world/WorldNavigation.h"

namespace scenes::world {

engine::NavBuildInput NavInputFor(const World& world) {
  engine::NavBuildInput input;
  input.terrain = world.terrain;
  for (const Obstacle& obstacle : world.obstacles) {
    input.cylinders.push_back({obstacle.base, obstacle.radius, obstacle.height});
  }
  for (const Wall& wall : world.walls) {
    // Boxes start from their base, walls from their centre, hence the half-height drop; footprints
    // become half sizes.
    const glm::vec3 bottom = wall.centre - glm::vec3(0.0f, wall.size.y * 0.5f, 0.0f);
    input.boxes.push_back({bottom, {wall.size.x * 0.5f, wall.size.z * 0.5f}, wall.size.y, 0.0f});
  }
  return input;
}

}  // namespace scenes::world
