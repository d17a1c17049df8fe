// Trigger enter events: once per entry, again after leaving, only where a body takes part, and
// animal bodies kept apart from static geometry.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

using Names = std::vector<std::string>;

// A static trigger zone at the origin and a kinematic ball that the test moves along x.
class TriggerZone : public PhysicsScene, public testing::Test {
 protected:
  // The zone spans -1 to 1 and the ball's radius is 0.5, so they overlap while the ball's x is
  // between -1.5 and 1.5. The ball needs its body, since two static colliders report nothing.
  TriggerZone()
      : zone(Box("Zone", {0, 0, 0}, glm::vec3(2), true)),
        log(zone.AddComponent<TriggerLog>()),
        ball(Sphere("Ball", {-5, 0, 0}, 0.5f)) {
    Body(ball, true);
  }

  // The ball is placed first and the frames run afterwards, so the default single frame must be
  // enough for an entry to be reported.
  void MoveBallTo(float x, int frames = 1) {
    ball.GetTransform().SetPosition({x, 0, 0});
    Frames(frames);
  }

  // The order of these members matters: they are initialised as declared, and log is added to
  // zone.
  engine::Object& zone;
  TriggerLog& log;
  engine::Object& ball;
};

TEST_F(TriggerZone, EntersOnceWhileInsideAndAgainAfterLeaving) {
  MoveBallTo(-5, 5);
  EXPECT_TRUE(log.entered.empty());
  MoveBallTo(-1.2f);
  EXPECT_EQ(log.entered, Names{"Ball"});
  // The ball stays in touch from x = -1.2 to 1.2 for 1 + 30 + 5 frames, which must add up to one
  // entry. At x = 5 it is well clear, so the next touch counts as new.
  MoveBallTo(0, 30);
  MoveBallTo(1.2f, 5);
  EXPECT_EQ(log.entered, Names{"Ball"}) << "not every frame";
  MoveBallTo(5, 2);
  MoveBallTo(0.5f);
  EXPECT_EQ(log.entered, (Names{"Ball", "Ball"}));
}

TEST_F(TriggerZone, NothingAtTimeScaleZero) {
  engine.Time().SetTimeScale(0.0f);
  MoveBallTo(0, 10);
  EXPECT_TRUE(log.entered.empty());
  engine.Time().SetTimeScale(1.0f);
  // The ball has not moved since the pause, so the entry is held back rather than lost.
  Frames(1);
  EXPECT_EQ(log.entered, Names{"Ball"});
}

TEST_F(TriggerZone, LeavingTheWorldEndsTheContact) {
  MoveBallTo(0, 3);
  ball.SetActive(false);
  Frames(3);
  // The ball comes back where it was; the second entry is due to its absence, not to movement.
  ball.SetActive(true);
  Frames(1);
  EXPECT_EQ(log.entered, (Names{"Ball", "Ball"}));
}

TEST_F(TriggerZone, OnlyEnabledComponentsOfAnActiveTriggerObjectHearIt) {
  auto& muted = zone.AddComponent<TriggerLog>();
  muted.SetEnabled(false);
  auto& ballLog = ball.AddComponent<TriggerLog>();
  MoveBallTo(0);
  EXPECT_EQ(log.entered, Names{"Ball"});
  EXPECT_TRUE(muted.entered.empty());
  EXPECT_TRUE(ballLog.entered.empty()) << "the ball is not a trigger";
}

TEST_F(TriggerZone, AHandlerMaySwitchTheOtherOffOrDestroyIt) {
  auto& second = zone.AddComponent<TriggerLog>();
  // This runs while the entry is being delivered. The second log must still hear of the ball,
  // although the first handler has just switched it off.
  log.onEnter = [](engine::Object& other) { other.SetActive(false); };
  MoveBallTo(0);
  EXPECT_EQ(log.entered, Names{"Ball"});
  EXPECT_EQ(second.entered, Names{"Ball"}) << "the object is still there, only inactive";
  // Coming back starts a new contact, which gives the replaced handler its call.
  ball.SetActive(true);
  log.onEnter = [this](engine::Object& other) { engine.Destroy(other); };
  Frames(1);
  EXPECT_EQ(log.entered, (Names{"Ball", "Ball"}));
  Frames(2);
  // With the zone ignored as a trigger, a ball left at the origin would be the one thing for this
  // ray to hit.
  EXPECT_FALSE(physics.Raycast({-3, 0, 0}, {1, 0, 0}, 10.0f, engine::kAllLayers,
                               engine::TriggerQuery::Ignore));
}

TEST(TriggerPairs, StaticCollidersNeverReport) {
  PhysicsScene scene;
  auto& log = scene.Box("Zone", {0, 0, 0}, glm::vec3(2), true).AddComponent<TriggerLog>();
  // The crate spans 0 to 1 in x, well inside the zone, so the silence comes from the lack of a
  // body and not from a gap.
  scene.Box("Crate", {0.5f, 0, 0});
  scene.Frames(5);
  EXPECT_TRUE(log.entered.empty());
}

TEST(TriggerPairs, TwoTriggersBothHear) {
  PhysicsScene scene;
  engine::Object& left = scene.Box("Left", {0, 0, 0}, glm::vec3(2), true);
  auto& leftLog = left.AddComponent<TriggerLog>();
  engine::Object& right = scene.Box("Right", {1.5f, 0, 0}, glm::vec3(2), true);
  auto& rightLog = right.AddComponent<TriggerLog>();
  // The boxes overlap from x = 0.5 to 1. A body on one of them is enough for both to be told.
  scene.Body(right, true);
  scene.Frames(2);
  EXPECT_EQ(leftLog.entered, Names{"Right"});
  EXPECT_EQ(rightLog.entered, Names{"Left"});
}

TEST(TriggerPairs, ADynamicBodyFallingThroughATriggerEntersIt) {
  PhysicsScene scene;
  auto& log = scene.Box("Zone", {0, 0, 0}, {4, 1, 4}, true).AddComponent<TriggerLog>();
  engine::Object& stone = scene.Sphere("Stone", {0, 3, 0}, 0.25f);
  scene.Body(stone, false);
  scene.Frames(90);
  EXPECT_EQ(log.entered, Names{"Stone"});
  // The zone's underside is at y = -0.5, so the stone has passed right through: a trigger reports
  // but does not stop it.
  EXPECT_LT(stone.GetTransform().Position().y, -1.0f);
}

// The terrain is static geometry: a kinematic trigger resting in it hears it, unless the body
// is an animal, whose bodies are kept apart from static geometry.
TEST(TriggerPairs, AnimalBodiesAreKeptApartFromStaticGeometry) {
  struct Case {
    int layer;
    Names expected;
  };
  for (const Case& c : {Case{engine::kDefaultLayer, {"Ground"}}, Case{kAnimalLayer, {}}}) {
    PhysicsScene scene;
    scene.Ground(20, [](float, float) { return 0.0f; });
    // The 1 m box reaches from y = -0.3 to 0.7 and so cuts the ground at 0 in both cases; the
    // layer is the only difference.
    engine::Object& body = scene.Box("Body", {0, 0.2f, 0}, glm::vec3(1), true, c.layer);
    scene.Body(body, true);
    auto& log = body.AddComponent<TriggerLog>();
    scene.Frames(3);
    EXPECT_EQ(log.entered, c.expected) << "layer " << c.layer;
  }
}

TEST(TriggerPairs, AnAnimalTurnedSolidAndDynamicLandsOnTheTerrain) {
  PhysicsScene scene;
  scene.Ground(20, [](float, float) { return 0.0f; });
  engine::Object& animal = scene.Box("Animal", {0, 2, 0}, glm::vec3(1), true, kAnimalLayer);
  engine::Rigidbody& body = scene.Body(animal, true);
  scene.Frames(2);
  // Both switches happen between two frames. If the body were still kept apart from the terrain it
  // would fall through; instead it rests with its centre half a box, 0.5 m, above the ground.
  animal.GetComponent<engine::BoxCollider>()->isTrigger = false;
  body.isKinematic = false;
  scene.Frames(180);
  EXPECT_NEAR(animal.GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physicstest
