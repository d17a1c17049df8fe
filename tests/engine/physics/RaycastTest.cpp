// Ray queries: nearest hits, every hit, layer masks, triggers, the ground, and colliders that
// join and leave the world.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

using engine::TriggerQuery;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A miss becomes the text "nothing", so a wrong collider and a missing one both show up as a
// readable mismatch. No object in these tests may carry that name.
std::string HitName(const std::optional<engine::RaycastHit>& hit) {
  return hit ? hit->collider->GetObject().Name() : "nothing";
}

// A trigger at z = 2, boxes at z = 5 and z = 10, all 1 m cubes on the ray's line.
class RayLine : public PhysicsScene, public testing::Test {
 protected:
  RayLine() {
    // Made farthest first, the reverse of the order RaycastAll must return, so results in creation
    // order would fail.
    Box("Far", {0, 0, 10});
    Box("Near", {0, 0, 5});
    Box("Zone", {0, 0, 2}, glm::vec3(1), true);
  }
};

TEST_F(RayLine, NearestHitSkipsTriggersOnlyWhenAsked) {
  // The near box reaches half a metre either side of z = 5, so its front face is at 5 - 0.5 = 4.5,
  // and the normal there points back at the ray. The ASSERT has to precede the arrows below it,
  // because reading through an empty optional is undefined.
  const auto solid =
      physics.Raycast({0, 0, 0}, kForward, 100.0f, engine::kAllLayers, TriggerQuery::Ignore);
  ASSERT_TRUE(solid);
  EXPECT_EQ(HitName(solid), "Near");
  EXPECT_NEAR(solid->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(solid->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(solid->normal.z, -1.0f, 1e-3f);

  // With the last two arguments left out the trigger counts too, and its face at z = 1.5 comes
  // before the box's at 4.5.
  EXPECT_EQ(HitName(physics.Raycast({0, 0, 0}, kForward, 100.0f)), "Zone");
}

TEST_F(RayLine, RangeAndDirectionLimitTheRay) {
  struct Case {
    glm::vec3 direction;
    float maxDistance;
    std::string expected;
  };
  // The ranges 4.4 and 4.6 bracket the face at 4.5. A zero direction cannot be normalised, and it
  // must give a plain miss, as must a zero or negative range.
  const std::vector<Case> cases = {
      {kForward, 4.4f, "nothing"},  // stops short of the near box
      {kForward, 4.6f, "Near"},
      {kForward * 7.0f, 100.0f, "Near"},  // direction length does not matter
      {-kForward, 100.0f, "nothing"},
      {glm::vec3(0.0f), 100.0f, "nothing"},
      {kForward, 0.0f, "nothing"},
      {kForward, -5.0f, "nothing"},
  };
  for (const Case& c : cases) {
    // Triggers are ignored here, or the zone's face at 1.5 m would answer the 4.4 m case.
    EXPECT_EQ(HitName(physics.Raycast({0, 0, 0}, c.direction, c.maxDistance, engine::kAllLayers,
                                      TriggerQuery::Ignore)),
              c.expected)
        << "max distance " << c.maxDistance;
  }
}

TEST_F(RayLine, RaycastAllReturnsEveryColliderNearestFirst) {
  std::vector<std::string> names;
  for (const auto& hit : physics.RaycastAll({0, 0, 0}, kForward, 100.0f)) {
    names.push_back(hit.collider->GetObject().Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));

  // The zone is dropped as a trigger and the far box begins at 9.5 m, past the 7 m range, which
  // leaves one hit.
  const auto solid =
      physics.RaycastAll({0, 0, 0}, kForward, 7.0f, engine::kAllLayers, TriggerQuery::Ignore);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_NEAR(solid[0].distance, 4.5f, 1e-3f);
}

TEST(RayLayers, MaskSelectsLayersAndTheDefaultSkipsIgnoreRaycast) {
  PhysicsScene scene;
  scene.Box("Hidden", {0, 0, 3}, glm::vec3(1), false, engine::kIgnoreRaycastLayer);
  scene.Box("Animal", {0, 0, 6}, glm::vec3(1), false, kAnimalLayer);
  scene.Box("Wall", {0, 0, 9});
  struct Case {
    engine::LayerMask mask;
    std::string expected;
  };
  // A mask holds one bit per layer. The hidden box is the nearest, so the default mask reaches the
  // animal at z = 6 only by leaving that box's layer out. No box is on the player layer, and an
  // empty mask selects nothing.
  const std::vector<Case> cases = {
      {engine::kDefaultRaycastLayers, "Animal"},
      {engine::kAllLayers, "Hidden"},
      {1u << engine::kDefaultLayer, "Wall"},
      {1u << kPlayerLayer, "nothing"},
      {0u, "nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitName(scene.physics.Raycast({0, 0, 0}, kForward, 50.0f, c.mask)), c.expected)
        << "mask " << c.mask;
  }
}

TEST(RayLayers, LayerAndTriggerChangesAreSeenAtOnce) {
  PhysicsScene scene;
  engine::Object& box = scene.Box("Box", {0, 0, 3});
  // A frame runs before the changes and none after them, so the queries themselves must pick up
  // the new layer and flag.
  scene.Frames(1);
  box.SetLayer(kAnimalLayer);
  EXPECT_EQ(HitName(scene.physics.Raycast({0, 0, 0}, kForward, 10.0f, 1u)), "nothing");
  box.SetLayer(engine::kDefaultLayer);
  // This is a plain field with no setter to announce the change. The query below accepts any
  // layer, so the flag alone can explain its miss.
  box.GetComponent<engine::BoxCollider>()->isTrigger = true;
  EXPECT_EQ(HitName(scene.physics.Raycast({0, 0, 0}, kForward, 10.0f, engine::kAllLayers,
                                          TriggerQuery::Ignore)),
            "nothing");
}

TEST(RayShapes, ScaleAndCentreMoveTheSurface) {
  struct Case {
    std::string shape;
    float expectedDistance;
  };
  PhysicsScene scene;
  // Each shape sits on its own lane along x; the ray runs along +z from z = 0.
  engine::Object& box = scene.engine.CreateObject("box");
  box.GetTransform().SetPosition({0, 0, 10});
  box.GetTransform().SetLocalScale({1, 1, 4});
  // The centre is scaled with the object: -1 * 4 moves it from z = 10 to 6, and half the 4 m depth
  // puts the face at 4.
  box.AddComponent<engine::BoxCollider>().center = {0, 0, -1};  // 4 m deep, centre at z = 6
  engine::Object& sphere = scene.Sphere("sphere", {5, 0, 10}, 0.5f);
  sphere.GetTransform().SetLocalScale(glm::vec3(2));  // radius 1
  engine::Object& capsule = scene.engine.CreateObject("capsule");
  capsule.GetTransform().SetPosition({10, 0, 10});
  capsule.GetTransform().SetRotation(engine::EulerToQuat({90, 0, 0}));  // lies along z
  auto& trunk = capsule.AddComponent<engine::CapsuleCollider>();
  trunk.radius = 0.5f;
  // The height includes the round caps: half of 4 m puts the tip at 10 - 2 = 8. Caps added on top
  // would give 7.5.
  trunk.height = 4.0f;
  const std::vector<Case> cases = {{"box", 4.0f}, {"sphere", 9.0f}, {"capsule", 8.0f}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Lane i lies at x = 5 * i, so the order of the cases must match the x positions above: 0, 5,
    // 10.
    const auto hit = scene.physics.Raycast({5.0f * static_cast<float>(i), 0, 0}, kForward, 50.0f);
    ASSERT_TRUE(hit) << cases[i].shape;
    EXPECT_EQ(hit->collider->GetObject().Name(), cases[i].shape);
    EXPECT_NEAR(hit->distance, cases[i].expectedDistance, 0.02f) << cases[i].shape;
  }
}

TEST(RayGround, HitsTheTerrainSurfaceWithItsNormal) {
  PhysicsScene scene;
  // A plane rising 0.25 m per metre along x, 2 m high at the origin.
  scene.Ground(40, [](float x, float) { return 2.0f + 0.25f * x; });
  for (float x : {-12.3f, 0.0f, 7.6f}) {
    const auto hit = scene.physics.Raycast({x, 30.0f, 3.3f}, {0, -1, 0}, 60.0f);
    ASSERT_TRUE(hit) << x;
    EXPECT_NEAR(hit->point.y, 2.0f + 0.25f * x, 1e-3f) << x;
    // The slope's normal is (-0.25, 1, 0) divided by its length, about (-0.243, 0.970, 0), hence
    // also the 0.9 bound on y.
    EXPECT_NEAR(hit->normal.x, -0.25f / std::sqrt(1.0f + 0.0625f), 1e-3f);
    EXPECT_GT(hit->normal.y, 0.9f);
  }
  // From below the ground the ray meets its underside, with the normal facing down.
  const auto under = scene.physics.Raycast({0, -5, 0}, {0, 1, 0}, 20.0f);
  ASSERT_TRUE(under);
  EXPECT_LT(under->normal.y, 0.0f);
  // Beyond the grid's edge there is nothing.
  EXPECT_FALSE(scene.physics.Raycast({25, 30, 0}, {0, -1, 0}, 60.0f));
}

TEST(RayGround, RaycastAllKeepsOneHitPerCollider) {
  PhysicsScene scene;
  // Two ridges: a level ray at 1 m crosses the ground four times.
  scene.Ground(40, [](float x, float) { return 2.0f - std::abs(std::abs(x) - 8.0f) * 0.5f; });
  // The ground is 1 m high where |x| is 2 m away from 8, at x = -10, -6, 6 and 10. The one hit
  // kept must be the first crossing, at -10.
  const auto hits = scene.physics.RaycastAll({-19, 1, 0}, {1, 0, 0}, 38.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, -10.0f, 0.01f);
}

TEST(RayMembership, CollidersJoinAndLeaveWithTheirObjectAndFlag) {
  PhysicsScene scene;
  engine::Object& box = scene.Box("Box", {0, 0, 3});
  // Each call casts a new ray, and no frame runs between the switches below, so a change must show
  // in the very next query.
  auto hits = [&] { return scene.physics.Raycast({0, 0, 0}, kForward, 10.0f).has_value(); };
  EXPECT_TRUE(hits()) << "a new collider is seen by the first query";
  box.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(hits());
  box.GetComponent<engine::BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(hits());
  box.SetActive(false);
  EXPECT_FALSE(hits());
  box.SetActive(true);
  EXPECT_TRUE(hits());
  scene.engine.Destroy(box);
  scene.Frames(1);
  EXPECT_FALSE(hits());
}

TEST(RayMembership, CopiesJoinOnTheirOwn) {
  PhysicsScene scene;
  engine::Object& original = scene.Box("Crate", {0, 0, 3});
  engine::Object& copy = scene.engine.Instantiate(original);
  // The copy goes to the opposite side of the origin, so a ray along -z can meet the copy and
  // never the original.
  copy.GetTransform().SetPosition({0, 0, -3});
  // Placed after Instantiate, before the world reads it.
  EXPECT_TRUE(scene.physics.Raycast({0, 0, 0}, -kForward, 10.0f));
  scene.engine.Destroy(original);
  scene.Frames(1);
  // The copy must outlive its original, while the ray along +z now finds nothing.
  EXPECT_TRUE(scene.physics.Raycast({0, 0, 0}, -kForward, 10.0f));
  EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, kForward, 10.0f));
}

TEST(RayMembership, UnusableShapesStayOutAndAreLogged) {
  PhysicsScene scene;
  engine::LogCapture log(scene.engine.GetLog());
  // A height of zero leaves the box without volume.
  scene.Box("Flat", {0, 0, 3}, {1, 0, 1});
  engine::Object& ground = scene.engine.CreateObject("NoGrid");
  ground.AddComponent<engine::TerrainCollider>();
  EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, kForward, 10.0f));
  EXPECT_TRUE(log.Contains("BoxCollider on 'Flat' has no usable shape"));
  EXPECT_TRUE(log.Contains("TerrainCollider on 'NoGrid' has no usable shape"));
}

}  // namespace
}  // namespace physicstest
