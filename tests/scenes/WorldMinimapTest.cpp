// The minimap's ground for a small flat world: the meadow's own colour in the open, darker
// green under a tree's crown, grey on a rock, and darker past the playable square.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "scenes/WorldMinimap.h"
#include "scenes/world/World.h"
#include "scenes/world/WorldVisuals.h"

namespace scenes {
namespace {

world::World SmallMeadow() {
  world::World meadow;
  meadow.terrain.columns = 41;
  meadow.terrain.rows = 41;
  meadow.terrain.cellSize = 1.0f;
  meadow.terrain.origin = {-20.0f, 0.0f, -20.0f};
  meadow.terrain.heights.assign(std::size_t{41} * 41, 0.0f);
  meadow.playableHalfSize = 14.0f;
  meadow.obstacles.push_back({world::ObstacleKind::Tree, {-8.0f, 0.0f, -8.0f}, 0.3f, 10.0f});
  meadow.obstacles.push_back({world::ObstacleKind::Rock, {8.0f, 0.0f, 8.0f}, 1.5f, 1.0f});
  return meadow;
}

TEST(WorldMinimap, TheMapShowsTheMeadowTheTreesTheRocksAndTheRim) {
  const game::MinimapGround ground = MinimapGroundOf(SmallMeadow());
  ASSERT_EQ(ground.columns, 21);
  ASSERT_EQ(ground.rows, 21);
  const glm::vec3 grass = world::GroundColour(0.0f, 0.0f, 0.5f);
  EXPECT_LT(glm::distance(ground.ColourAt({0.0f, 0.0f}), grass), 1e-4f) << "open meadow";

  const glm::vec3 crown = ground.ColourAt({-8.0f, -8.0f});
  EXPECT_LT(glm::length(crown), 0.8f * glm::length(grass)) << "a crown is darker";
  EXPECT_GT(crown.g, crown.r) << "and green";
  // A tree ten metres tall spreads its crown over the samples two metres from its trunk.
  EXPECT_LT(glm::length(ground.ColourAt({-6.0f, -8.0f})), 0.8f * glm::length(grass));

  const glm::vec3 rock = ground.ColourAt({8.0f, 8.0f});
  EXPECT_LT(std::abs(rock.r - rock.b), 0.1f) << "a rock is grey";
  EXPECT_GT(glm::distance(rock, grass), 0.15f);

  EXPECT_LT(glm::distance(ground.ColourAt({18.0f, 0.0f}), 0.5f * grass), 1e-4f)
      << "past the playable square the rim is darker";
  EXPECT_EQ(ground.ColourAt({30.0f, 0.0f}), ground.beyond) << "off the world";
}

TEST(WorldMinimap, ABrokenHeightfieldGivesAnEmptyMap) {
  world::World broken = SmallMeadow();
  broken.terrain.heights.pop_back();
  const game::MinimapGround ground = MinimapGroundOf(broken);
  EXPECT_TRUE(ground.colours.empty());
  EXPECT_EQ(ground.ColourAt({0.0f, 0.0f}), ground.beyond);
}

}  // namespace
}  // namespace scenes
