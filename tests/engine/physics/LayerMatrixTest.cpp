// The layer collision matrix: pairs of layers kept apart neither touch nor raise trigger events,
// layers whose kinematic bodies skip static geometry, and changes to the matrix or to an
// object's layer after its colliders joined the world.

#include <gtest/gtest.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

using Names = std::vector<std::string>;

constexpr int kCrateLayer = 8;
constexpr int kGhostLayer = 9;

float Flat(float, float) { return 0.0f; }

TEST(LayerMatrix, PairsAreSymmetricAndOutOfRangeLayersAreIgnored) {
  engine::LayerCollisionMatrix layers;
  EXPECT_TRUE(layers.Meet(3, 17)) << "a fresh matrix lets every pair meet";
  layers.SetMeet(3, 17, false);
  EXPECT_FALSE(layers.Meet(3, 17));
  EXPECT_FALSE(layers.Meet(17, 3));
  EXPECT_TRUE(layers.Meet(3, 3));
  layers.SetMeet(17, 3, true);
  EXPECT_TRUE(layers.Meet(3, 17));

  layers.SetMeet(-1, 3, false);
  layers.SetMeet(3, engine::kLayerCount, false);
  EXPECT_TRUE(layers.Meet(3, 0));
  EXPECT_FALSE(layers.Meet(-1, 3)) << "no layer outside 0 to 31 meets anything";
  EXPECT_FALSE(layers.Meet(3, engine::kLayerCount));

  EXPECT_FALSE(layers.KinematicApartFromStatic(kCrateLayer));
  layers.SetKinematicApartFromStatic(kCrateLayer, true);
  layers.SetKinematicApartFromStatic(engine::kLayerCount, true);
  EXPECT_TRUE(layers.KinematicApartFromStatic(kCrateLayer));
  EXPECT_FALSE(layers.KinematicApartFromStatic(engine::kLayerCount));
}

// A dynamic crate dropped onto a static slab: it rests on it unless their layers are apart.
TEST(LayerMatrix, ACrateFallsThroughASlabWhoseLayerItDoesNotMeet) {
  struct Case {
    bool meet;
    bool restsOnSlab;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    PhysicsScene scene;
    engine::LayerCollisionMatrix layers = scene.physics.LayerCollisions();
    layers.SetMeet(kCrateLayer, kGhostLayer, c.meet);
    scene.physics.SetLayerCollisions(layers);
    scene.Box("Slab", {0, 0, 0}, {10, 1, 10}, false, kGhostLayer);
    engine::Object& crate = scene.Box("Crate", {0, 3, 0}, glm::vec3(1), false, kCrateLayer);
    scene.Body(crate, false);
    scene.Frames(120);
    EXPECT_EQ(crate.GetTransform().Position().y > 0.9f, c.restsOnSlab) << "meet " << c.meet;
  }
}

TEST(LayerMatrix, TriggersDoNotHearLayersTheyDoNotMeet) {
  struct Case {
    bool meet;
    Names expected;
  };
  for (const Case& c : {Case{true, {"Visitor"}}, Case{false, {}}}) {
    PhysicsScene scene;
    engine::LayerCollisionMatrix layers;
    layers.SetMeet(kCrateLayer, kGhostLayer, c.meet);
    scene.physics.SetLayerCollisions(layers);
    engine::Object& zone = scene.Box("Zone", {0, 0, 0}, glm::vec3(2), true, kGhostLayer);
    auto& log = zone.AddComponent<TriggerLog>();
    engine::Object& visitor = scene.Box("Visitor", {0, 0, 0}, glm::vec3(1), false, kCrateLayer);
    scene.Body(visitor, true);
    scene.Frames(3);
    EXPECT_EQ(log.entered, c.expected) << "meet " << c.meet;
  }
}

// A matrix handed over while colliders are in the world, and a layer changed on a resting
// body, both take effect at the next step.
TEST(LayerMatrix, ChangesAfterTheCollidersJoinedTakeEffectAtTheNextStep) {
  PhysicsScene scene;
  scene.Ground(20, Flat);
  engine::Object& crate = scene.Box("Crate", {0, 0.5f, 0}, glm::vec3(1), false, kCrateLayer);
  scene.Body(crate, true);
  auto& log = crate.AddComponent<TriggerLog>();
  engine::Object& zone = scene.Box("Zone", {0, 0.5f, 0}, glm::vec3(2), true, kGhostLayer);
  zone.AddComponent<TriggerLog>();
  crate.GetComponent<engine::BoxCollider>()->isTrigger = true;
  scene.Frames(2);
  EXPECT_EQ(log.entered, (Names{"Ground", "Zone"}));

  engine::LayerCollisionMatrix layers;
  layers.SetMeet(kCrateLayer, kGhostLayer, false);
  layers.SetKinematicApartFromStatic(kCrateLayer, true);
  scene.physics.SetLayerCollisions(layers);
  scene.Frames(2);
  log.entered.clear();
  crate.SetLayer(engine::kDefaultLayer);
  scene.Frames(2);
  EXPECT_EQ(log.entered, (Names{"Ground", "Zone"}))
      << "the new matrix parted them, the default layer meets both again";
}

}  // namespace
}  // namespace physicstest
