#include "scenes/WorldMinimap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "scenes/world/World.h"
#include "scenes/world/WorldVisuals.h"

namespace scenes {
namespace {

constexpr glm::vec3 kTreeCover{0.10f, 0.25f, 0.09f};
constexpr glm::vec3 kRock{0.58f, 0.56f, 0.52f};
// How much of the ground shows through a crown, and how dark the rim is kept.
constexpr float kCoverShare = 0.75f;
constexpr float kRimShade = 0.5f;
// A crown's reach for a tree of its height: the models spread about a quarter of their height.
constexpr float kCrownPerHeight = 0.25f;

// Samples within `radius` metres of `centre` (x, z).
template <class Each>
void ForSamplesWithin(game::MinimapGround& ground, glm::vec2 centre, float radius, Each&& each) {
  const glm::vec2 low = (centre - glm::vec2(radius) - ground.origin) / ground.cellSize;
  const glm::vec2 high = (centre + glm::vec2(radius) - ground.origin) / ground.cellSize;
  const int x0 = std::max(0, static_cast<int>(std::ceil(low.x)));
  const int z0 = std::max(0, static_cast<int>(std::ceil(low.y)));
  const int x1 = std::min(ground.columns - 1, static_cast<int>(std::floor(high.x)));
  const int z1 = std::min(ground.rows - 1, static_cast<int>(std::floor(high.y)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 at =
          ground.origin + glm::vec2(static_cast<float>(x), static_cast<float>(z)) * ground.cellSize;
      if (glm::length(at - centre) <= radius) {
        each(ground.colours[static_cast<std::size_t>(z) * static_cast<std::size_t>(ground.columns) +
                            static_cast<std::size_t>(x)]);
      }
    }
  }
}

}  // namespace

game::MinimapGround MinimapGroundOf(const world::World& world) {
  const engine::Heightfield& terrain = world.terrain;
  game::MinimapGround ground;
  if (!terrain.IsValid()) {
    return ground;
  }
  const glm::vec2 start(terrain.origin.x, terrain.origin.z);
  const glm::vec2 extent(static_cast<float>(terrain.columns - 1) * terrain.cellSize,
                         static_cast<float>(terrain.rows - 1) * terrain.cellSize);
  ground.origin = start;
  ground.cellSize = kMinimapMetresPerSample;
  ground.columns = static_cast<int>(std::floor(extent.x / ground.cellSize)) + 1;
  ground.rows = static_cast<int>(std::floor(extent.y / ground.cellSize)) + 1;
  ground.colours.reserve(static_cast<std::size_t>(ground.columns) *
                         static_cast<std::size_t>(ground.rows));
  const float step = terrain.cellSize;
  for (int z = 0; z < ground.rows; ++z) {
    for (int x = 0; x < ground.columns; ++x) {
      const glm::vec2 at =
          start + glm::vec2(static_cast<float>(x), static_cast<float>(z)) * ground.cellSize;
      // The slope as the drawn ground measures it, over one collision sample each way.
      const float dx = terrain.HeightAt(at.x + step, at.y) - terrain.HeightAt(at.x - step, at.y);
      const float dz = terrain.HeightAt(at.x, at.y + step) - terrain.HeightAt(at.x, at.y - step);
      const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2.0f * step, -dz));
      const float height = terrain.HeightAt(at.x, at.y) - terrain.origin.y;
      glm::vec3 colour = world::GroundColour(height, 1.0f - normal.y * normal.y, 0.5f);
      if (std::max(std::abs(at.x), std::abs(at.y)) > world.playableHalfSize) {
        colour *= kRimShade;
      }
      ground.colours.push_back(colour);
    }
  }
  for (const world::Obstacle& obstacle : world.obstacles) {
    const glm::vec2 centre(obstacle.base.x, obstacle.base.z);
    if (obstacle.kind == world::ObstacleKind::Tree) {
      const float crown = std::max(obstacle.radius, obstacle.height * kCrownPerHeight);
      ForSamplesWithin(ground, centre, crown, [](glm::vec3& colour) {
        colour = glm::mix(colour, kTreeCover, kCoverShare);
      });
    } else {
      ForSamplesWithin(ground, centre, std::max(obstacle.radius, 0.5f * ground.cellSize),
                       [](glm::vec3& colour) { colour = kRock; });
    }
  }
  return ground;
}

}  // namespace scenes
