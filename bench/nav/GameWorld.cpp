#include "GameWorld.h"

#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldSettings.h"

namespace navbench {
namespace {

engine::NavBuildInput FromWorld(const world::World& w) {
  engine::NavBuildInput input;
  input.terrain.columns = w.terrain.columns;
  input.terrain.rows = w.terrain.rows;
  input.terrain.spacing = w.terrain.cellSize;
  input.terrain.origin = w.terrain.origin;
  input.terrain.heights = w.terrain.heights;
  for (const world::Obstacle& obstacle : w.obstacles) {
    input.cylinders.push_back({obstacle.base, obstacle.radius, obstacle.height});
  }
  for (const world::Wall& wall : w.walls) {
    const glm::vec3 bottom = wall.centre - glm::vec3(0.0f, wall.size.y * 0.5f, 0.0f);
    input.boxes.push_back({bottom, {wall.size.x * 0.5f, wall.size.z * 0.5f}, wall.size.y, 0.0f});
  }
  return input;
}

}  // namespace

const engine::NavBuildInput& GameWorld() {
  static const engine::NavBuildInput input =
      FromWorld(world::GenerateWorld(world::LoadWorldSettings(TALLGRASS_LEVELS_FILE)));
  return input;
}

}  // namespace navbench
