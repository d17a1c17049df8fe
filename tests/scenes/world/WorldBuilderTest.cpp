// The world in an engine scene: the ground, the trees and the boundary answer physics queries
// where the generated data says they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/SceneNames.h"
#include "scenes/world/WorldBuilder.h"
#include "scenes/world/WorldGenerator.h"

namespace scenes::world {
namespace {

// Builds the generated world into an engine with physics and sends rays at it, comparing what they
// hit with the data it was built from. The world is generated once for the whole suite and only
// read by the tests, while each test has its own engine and scene. The constructor adds the
// physics module, registers a scene that builds from the shared world, and then loads it, so the
// colliders are in place when a test body starts.
class WorldScene : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    generated =
        new World(GenerateWorld(LoadWorldSettings(TALLGRASS_DATA_DIR "/levels.json").Value()));
  }
  static void TearDownTestSuite() {
    delete generated;
    generated = nullptr;
  }

  WorldScene() : physics(engine.AddModule(std::make_unique<engine::Physics>(engine))) {
    engine.RegisterScene(game::scene::kGamePlay,
                         [](engine::Engine& e) { BuildWorld(e, *generated); });
    engine.LoadScene(game::scene::kGamePlay);
  }

  const Obstacle& First(ObstacleKind kind) const {
    // At least one obstacle of the kind must exist, as the search result is dereferenced
    // unchecked.
    return *std::find_if(generated->obstacles.begin(), generated->obstacles.end(),
                         [kind](const Obstacle& o) { return o.kind == kind; });
  }

  static World* generated;
  // Declared before `physics`, whose initializer adds the module to this engine and keeps a
  // reference to it.
  engine::Engine engine;
  engine::Physics& physics;
};
World* WorldScene::generated = nullptr;

TEST_F(WorldScene, EveryObstacleHasItsCollider) {
  engine::Object* root = engine.RootObjects().front();
  EXPECT_EQ(root->Name(), "World");
  EXPECT_EQ(root->GetComponentsInChildren<engine::TerrainCollider>().size(), 1u);
  // Trees are the capsules and rocks the spheres, so these counts follow the numbers in
  // levels.json.
  EXPECT_EQ(root->GetComponentsInChildren<engine::CapsuleCollider>().size(), 1000u);
  EXPECT_EQ(root->GetComponentsInChildren<engine::SphereCollider>().size(), 150u);
}

TEST_F(WorldScene, GroundRaysMeetTheGeneratedHeights) {
  for (const Clearing& clearing : generated->clearings) {
    // Starts one metre above the ground and reaches one metre below it, so ground far off the
    // generated height is missed altogether.
    const auto hit = physics.Raycast(clearing.centre + glm::vec3(0, 1, 0), {0, -1, 0}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, clearing.centre.y, 0.05f);
    EXPECT_TRUE(hit->collider->GetObject().Name() == "Terrain");
  }
}

TEST_F(WorldScene, ShotsHitTreeTrunksAndRockTops) {
  const Obstacle& tree = First(ObstacleKind::Tree);
  // Close enough that the ground cannot rise into the shot.
  const glm::vec3 chest = tree.base + glm::vec3(-tree.radius - 0.5f, 1.5f, 0.0f);
  // The ray starts half a metre outside the trunk and is one metre long, so it meets the near side
  // at base.x - radius after 0.5 m.
  const auto shot = physics.Raycast(chest, {1, 0, 0}, 1.0f);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->collider->GetObject().Name(), "Tree");
  EXPECT_NEAR(shot->point.x, tree.base.x - tree.radius, 0.02f);

  const Obstacle& rock = First(ObstacleKind::Rock);
  const auto top = physics.Raycast(rock.base + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->collider->GetObject().Name(), "Rock");
  EXPECT_NEAR(top->point.y, rock.base.y + rock.height, 0.02f);
}

TEST_F(WorldScene, NoLevelRayLeavesTheWorld) {
  // From the middle clearing, at head height, in every direction, above trees and rocks.
  const glm::vec3 start = generated->clearings.front().centre + glm::vec3(0, 40, 0);
  // Steps of 0.2 radians give 32 directions around the full circle.
  for (float angle = 0.0f; angle < 6.28f; angle += 0.2f) {
    const glm::vec3 direction(std::cos(angle), 0.0f, std::sin(angle));
    const auto hit = physics.Raycast(start, direction, 1000.0f);
    ASSERT_TRUE(hit) << angle;
    EXPECT_EQ(hit->collider->GetObject().Name(), "Wall");
    // The boundary is a square, so the larger of the two coordinates tells how far out a hit is,
    // in the corners as well. The 0.01 allows for rounding.
    EXPECT_LE(std::max(std::abs(hit->point.x), std::abs(hit->point.z)), 198.01f);
  }
}

}  // namespace
}  // namespace scenes::world
