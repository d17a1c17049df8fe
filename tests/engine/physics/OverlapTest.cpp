// Sphere overlaps: layer masks, triggers, the ground, and result order.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<engine::Collider*>& colliders) {
  Names names;
  for (const engine::Collider* collider : colliders) {
    names.push_back(collider->GetObject().Name());
  }
  return names;
}

// Around the origin: the player (layer 11), an animal (layer 20), a trigger on the default
// layer, and a rock just out of reach of a 2 m sphere.
class Surroundings : public PhysicsScene, public testing::Test {
 protected:
  Surroundings() {
    Sphere("Player", {1.0f, 0, 0}, 0.5f, kPlayerLayer);
    Box("Animal", {0, 0, 1.5f}, glm::vec3(1), false, kAnimalLayer);
    Box("Zone", {-1.0f, 0, 0}, glm::vec3(1), true);
    Sphere("Rock", {0, 0, -3.0f}, 0.9f);
  }
};

TEST_F(Surroundings, MaskAndTriggerChoiceSelectColliders) {
  struct Case {
    engine::LayerMask mask;
    engine::TriggerQuery triggers;
    Names expected;
  };
  const std::vector<Case> cases = {
      {engine::kAllLayers, engine::TriggerQuery::Collide, {"Player", "Animal", "Zone"}},
      {engine::kAllLayers, engine::TriggerQuery::Ignore, {"Player", "Animal"}},
      {1u << kPlayerLayer, engine::TriggerQuery::Collide, {"Player"}},
      {1u << kAnimalLayer, engine::TriggerQuery::Collide, {"Animal"}},
      {1u << engine::kDefaultLayer, engine::TriggerQuery::Ignore, {}},
      {0u, engine::TriggerQuery::Collide, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 2.0f, c.mask, c.triggers)), c.expected)
        << "mask " << c.mask;
  }
}

TEST_F(Surroundings, ReachIsTheSphereAndNotItsBounds) {
  EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 2.09f)), (Names{"Player", "Animal", "Zone"}));
  EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 2.2f)),
            (Names{"Player", "Animal", "Zone", "Rock"}));
  // The corner of the sphere's bounding box reaches the animal box; the sphere does not.
  EXPECT_EQ(NamesOf(physics.OverlapSphere({1.3f, 0, 2.8f}, 1.0f)), Names{});
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.0f).empty());
}

TEST(OverlapGround, FindsTheTerrainOnlyWhereTheSphereReachesIt) {
  PhysicsScene scene;
  scene.Ground(20, [](float x, float) { return 0.5f * x; });
  EXPECT_EQ(NamesOf(scene.physics.OverlapSphere({2, 1.8f, 0}, 1.0f)), Names{"Ground"});
  EXPECT_TRUE(scene.physics.OverlapSphere({2, 2.5f, 0}, 1.0f).empty());
}

TEST(OverlapInside, ASphereInsideABoxFindsIt) {
  PhysicsScene scene;
  scene.Box("Barn", {0, 0, 0}, glm::vec3(10));
  EXPECT_EQ(NamesOf(scene.physics.OverlapSphere({1, 1, 1}, 0.5f)), Names{"Barn"});
}

}  // namespace
}  // namespace physicstest
