// The generated world: the same seed gives the same world, and its shape keeps its promises
// (size, flat clearings, a rim, obstacles spaced out and clear of the clearings).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "scenes/world/WorldGenerator.h"

namespace scenes::world {
namespace {

// Generates worlds from the game's settings and checks their data directly, with no engine or
// physics. One world, of seed 4187, is made once and shared by the GameWorld tests, which only
// read it. Where a test needs a second world, it starts from the same settings and changes one of
// them, so that any difference comes from that setting. This works only as long as generation
// depends on nothing but the settings.
WorldSettings Settings(std::uint64_t seed) {
  WorldSettings settings = LoadWorldSettings(TALLGRASS_DATA_DIR "/levels.json").Value();
  settings.seed = seed;
  return settings;
}

class GameWorld : public testing::Test {
 protected:
  static void SetUpTestSuite() { generated = new World(GenerateWorld(Settings(4187))); }
  static void TearDownTestSuite() {
    delete generated;
    generated = nullptr;
  }
  static World* generated;
};
World* GameWorld::generated = nullptr;

TEST_F(GameWorld, SameSeedSameWorldOtherSeedOtherWorld) {
  EXPECT_EQ(HashWorld(GenerateWorld(Settings(4187))), HashWorld(*generated));
  const World other = GenerateWorld(Settings(4188));
  EXPECT_NE(HashWorld(other), HashWorld(*generated));
  // The heights are compared as well as the hash, so the seed must change the hills and not just
  // the obstacles.
  EXPECT_NE(other.terrain.heights, generated->terrain.heights);
}

TEST_F(GameWorld, MoreTreesLeaveTheHillsAlone) {
  WorldSettings settings = Settings(4187);
  // The number of trees must not disturb the random numbers behind the hills: the heights stay
  // equal, while the hash differs through the obstacles.
  settings.trees = 10;
  const World sparse = GenerateWorld(settings);
  EXPECT_EQ(sparse.terrain.heights, generated->terrain.heights);
  EXPECT_NE(HashWorld(sparse), HashWorld(*generated));
}

TEST_F(GameWorld, CoversAtLeastFourHundredMetresAround) {
  const engine::Heightfield& terrain = generated->terrain;
  // Heights lie on the grid's points, so the cells number one fewer than the columns: 201 columns
  // set 2 m apart would span 400 m.
  EXPECT_GE(static_cast<float>(terrain.columns - 1) * terrain.cellSize, 400.0f);
  EXPECT_GE(static_cast<float>(terrain.rows - 1) * terrain.cellSize, 400.0f);
  EXPECT_EQ(terrain.heights.size(),
            static_cast<std::size_t>(terrain.columns) * static_cast<std::size_t>(terrain.rows));
  // A corner at -200 puts the middle of a 400 m terrain at zero.
  EXPECT_FLOAT_EQ(terrain.origin.x, -200.0f);
  EXPECT_FLOAT_EQ(terrain.origin.z, -200.0f);
}

TEST_F(GameWorld, HillsRollAndClearingsAreFlat) {
  const engine::Heightfield& terrain = generated->terrain;
  const auto [low, high] = std::minmax_element(terrain.heights.begin(), terrain.heights.end());
  EXPECT_GT(*high - *low, 5.0f) << "not a flat plain";
  ASSERT_EQ(generated->clearings.size(), 10u);
  for (const Clearing& clearing : generated->clearings) {
    // Thirteen points around a ring at 95% of the radius, just inside the edge, where a clearing
    // that blends too early into the hills would show.
    for (float angle = 0.0f; angle < 6.28f; angle += 0.5f) {
      const float x = clearing.centre.x + std::cos(angle) * clearing.radius * 0.95f;
      const float z = clearing.centre.z + std::sin(angle) * clearing.radius * 0.95f;
      EXPECT_NEAR(terrain.HeightAt(x, z), clearing.centre.y, 0.05f)
          << "clearing at " << clearing.centre.x << ", " << clearing.centre.z;
    }
  }
}

TEST_F(GameWorld, TheRimRisesAndWallsCloseEverySide) {
  // The same hills with no rim, so subtracting the two heights leaves the rim alone.
  WorldSettings flatEdge = Settings(4187);
  flatEdge.rimHeight = 0.0f;
  const World withoutRim = GenerateWorld(flatEdge);
  const engine::Heightfield& terrain = generated->terrain;
  // Stays 50 m away from the corners, where the rims of two sides meet.
  for (float along = -150.0f; along <= 150.0f; along += 50.0f) {
    // Inside the 16 m rim the ground is untouched; at the edge it stands the rim's 12 m higher.
    EXPECT_EQ(terrain.HeightAt(along, 180.0f), withoutRim.terrain.HeightAt(along, 180.0f));
    EXPECT_NEAR(terrain.HeightAt(along, 200.0f) - withoutRim.terrain.HeightAt(along, 200.0f), 12.0f,
                1e-3f);
    EXPECT_NEAR(terrain.HeightAt(-200.0f, along) - withoutRim.terrain.HeightAt(-200.0f, along),
                12.0f, 1e-3f);
  }
  ASSERT_EQ(generated->walls.size(), 4u);
  const auto [low, high] = std::minmax_element(terrain.heights.begin(), terrain.heights.end());
  for (const Wall& wall : generated->walls) {
    // Each wall starts below the lowest ground and ends over 2 m above the highest, leaving no gap
    // under or over it anywhere.
    EXPECT_LT(wall.centre.y - wall.size.y * 0.5f, *low);
    EXPECT_GT(wall.centre.y + wall.size.y * 0.5f, *high + 2.0f);
    // Half the size added to the centre gives the outer face, and the larger axis is the one that
    // reaches the edge.
    const float reach = std::max(std::abs(wall.centre.x) + wall.size.x * 0.5f,
                                 std::abs(wall.centre.z) + wall.size.z * 0.5f);
    EXPECT_FLOAT_EQ(reach, 200.0f) << "walls stand at the terrain's edge";
  }
}

TEST_F(GameWorld, ObstaclesStandOnTheGroundApartAndOutOfClearings) {
  std::size_t trees = 0;
  std::size_t rocks = 0;
  const auto& obstacles = generated->obstacles;
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const Obstacle& a = obstacles[i];
    (a.kind == ObstacleKind::Tree ? trees : rocks) += 1;
    EXPECT_NEAR(a.base.y, generated->terrain.HeightAt(a.base.x, a.base.z), 1e-4f);
    EXPECT_LE(std::max(std::abs(a.base.x), std::abs(a.base.z)), generated->playableHalfSize);
    EXPECT_GT(a.radius, 0.0f);
    EXPECT_GT(a.height, 0.0f);
    for (const Clearing& clearing : generated->clearings) {
      // Distances are taken on the ground plane, ignoring height, and the obstacle's whole width
      // must stay outside the clearing.
      EXPECT_GT(glm::distance(glm::vec2(a.base.x, a.base.z),
                              glm::vec2(clearing.centre.x, clearing.centre.z)),
                clearing.radius + a.radius);
    }
    // Starting at i + 1 visits each pair once, 660,675 pairs for 1150 obstacles.
    for (std::size_t j = i + 1; j < obstacles.size(); ++j) {
      const Obstacle& b = obstacles[j];
      // At least a metre must remain between the two outlines. The assertion ends the test at the
      // first pair too close, rather than reporting thousands.
      ASSERT_GT(glm::distance(glm::vec2(a.base.x, a.base.z), glm::vec2(b.base.x, b.base.z)),
                a.radius + b.radius + 1.0f)
          << "obstacles " << i << " and " << j;
    }
  }
  EXPECT_EQ(trees, 1000u);
  EXPECT_EQ(rocks, 150u);
}

// Asks for more trees than fit, on default settings instead of the game's file. Generation must
// still end, with fewer trees than requested but over a thousand placed.
TEST(CrowdedWorld, TheScatterStopsWhenTheGroundIsFull) {
  WorldSettings settings;
  settings.trees = 12000;
  settings.rocks = 0;
  const World crowded = GenerateWorld(settings);
  EXPECT_GT(crowded.obstacles.size(), 1000u);
  EXPECT_LT(crowded.obstacles.size(), 12000u);
}

}  // namespace
}  // namespace scenes::world
