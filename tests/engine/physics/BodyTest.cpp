// Rigid bodies: kinematic bodies follow their transforms, dynamic ones drive them, a body handed
// to the simulation falls and settles on the ground, and the step follows game time.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

// A gently sloped ground around the origin, 1 m high at x = 0.
float Slope(float x, float) { return 1.0f + 0.05f * x; }

// The ray runs along z from the origin to the near face of a 1 m box, half a metre before its
// centre: 5 - 0.5 = 4.5, then 8 - 0.5 = 7.5 once a step has taken over the new position.
TEST(Kinematic, FollowsItsTransformAtTheNextStep) {
  PhysicsScene scene;
  engine::Object& box = scene.Box("Mover", {0, 0, 5});
  scene.Body(box, true);
  scene.Frames(1);
  box.GetTransform().SetPosition({0, 0, 8});
  EXPECT_NEAR(scene.physics.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->distance, 4.5f, 1e-3f)
      << "queries see the pose of the last step";
  scene.Frames(1);
  EXPECT_NEAR(scene.physics.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->distance, 7.5f, 1e-3f);
  EXPECT_EQ(box.GetTransform().Position(), glm::vec3(0, 0, 8)) << "nothing pushes it";
  EXPECT_EQ(box.GetComponent<engine::Rigidbody>()->Velocity(), glm::vec3(0.0f));
}

// The animal's layer keeps kinematic bodies apart from static geometry, so this also checks that
// the exemption ends when the body turns dynamic. Otherwise it would drop through the ground.
TEST(Kinematic, SwitchedToDynamicFallsOntoTheTerrainAndStops) {
  PhysicsScene scene;
  scene.Ground(40, Slope);
  engine::Object& animal = scene.Box("Animal", {2, 6, -3}, {1, 1, 2}, false, kAnimalLayer);
  engine::Rigidbody& body = scene.Body(animal, true);
  scene.Frames(30);
  EXPECT_EQ(animal.GetTransform().Position(), glm::vec3(2, 6, -3)) << "held while kinematic";

  body.isKinematic = false;
  scene.Frames(30);
  EXPECT_LT(animal.GetTransform().Position().y, 5.0f) << "falling";
  EXPECT_LT(body.Velocity().y, -1.0f);
  scene.Frames(240);
  const glm::vec3 rest = animal.GetTransform().Position();
  // The box is 1 m high, so its centre rests about half a metre above the slope: at x = 2 the
  // ground is at 1.1 and the centre near 1.6. The tolerance leaves room for the tilt.
  EXPECT_NEAR(rest.y, Slope(rest.x, rest.z) + 0.5f, 0.1f) << "lies on the ground";
  EXPECT_LT(glm::length(body.Velocity()), 0.05f);
  scene.Frames(60);
  EXPECT_LT(glm::length(animal.GetTransform().Position() - rest), 0.01f) << "and stays";
}

TEST(Dynamic, AThrownBodyLeavesWithItsVelocityAndFallsInAnArc) {
  PhysicsScene scene;
  engine::Object& stone = scene.Box("Stone", {0, 10, 0}, glm::vec3(0.2f));
  engine::Rigidbody& body = scene.Body(stone, false);
  // Set before any step has run, so the velocity must be kept until the body starts to move.
  body.SetVelocity({6, 0, 0});
  scene.Frames(30);
  const glm::vec3 at = stone.GetTransform().Position();
  EXPECT_NEAR(at.x, 3.0f, 0.15f) << "half a second at 6 m/s";
  EXPECT_LT(at.y, 10.0f - 1.0f);
  EXPECT_NEAR(body.Velocity().x, 6.0f, 0.05f);

  // The new velocity replaces the old one whole: the 6 m/s along x must be gone, not added to.
  body.SetVelocity({0, 0, -2});
  scene.Frames(1);
  EXPECT_NEAR(body.Velocity().z, -2.0f, 0.05f) << "a body in flight takes a new velocity";
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
}

TEST(Kinematic, MovingIntoADynamicBodyPushesIt) {
  PhysicsScene scene;
  scene.Ground(40, [](float, float) { return 0.0f; });
  engine::Object& crate = scene.Box("Crate", {0, 0.5f, 0});
  scene.Body(crate, false);
  engine::Object& pusher = scene.Box("Pusher", {-2, 0.5f, 0});
  scene.Body(pusher, true);
  scene.Frames(30);
  for (int i = 0; i < 60; ++i) {
    pusher.GetTransform().Translate({0.05f, 0, 0});
    scene.Frames(1);
  }
  EXPECT_GT(crate.GetTransform().Position().x, 0.5f);
  EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->Velocity().x, 3.0f, 0.75f)
      << "pushed along at the pusher's 3 m/s";
  EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST(Kinematic, ATurningBodyCarriesWhatLiesOnIt) {
  PhysicsScene scene;
  engine::Object& table = scene.Box("Turntable", {0, 0.1f, 0}, {6, 0.2f, 6});
  scene.Body(table, true);
  engine::Object& crate = scene.Box("Crate", {2, 0.7f, 0});
  scene.Body(crate, false);
  scene.Frames(30);
  // A quarter turn about the up axis in a second.
  for (int i = 1; i <= 60; ++i) {
    table.GetTransform().SetEulerAngles({0, 1.5f * static_cast<float>(i), 0});
    scene.Frames(1);
  }
  const glm::vec3 at = crate.GetTransform().Position();
  EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 2.0f, 0.3f) << "it stays on its circle";
  EXPECT_GT(glm::degrees(std::atan2(-at.z, at.x)), 20.0f) << "and goes round with the table";
}

TEST(Dynamic, GravityFlagAndMassTakeEffectAtTheNextStep) {
  PhysicsScene scene;
  engine::Object& ball = scene.Sphere("Ball", {0, 10, 0}, 0.5f);
  engine::Rigidbody& body = scene.Body(ball, false);
  body.useGravity = false;
  // With neither gravity nor a starting velocity the ball must not drift at all, hence the exact
  // comparison.
  scene.Frames(60);
  EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0, 10, 0));
  body.useGravity = true;
  scene.Frames(60);
  // One second of free fall, integrated in 60 steps.
  EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 0.5f * engine::Physics::kGravity, 0.15f);
  // Each step adds gravity times the step length, so 60 steps add up to one second's worth of
  // speed.
  EXPECT_NEAR(body.Velocity().y, -engine::Physics::kGravity, 0.05f);
}

TEST(Dynamic, StandsStillAtTimeScaleZeroAndKeepsGameTime) {
  PhysicsScene scene;
  engine::Object& ball = scene.Sphere("Ball", {0, 10, 0}, 0.5f);
  scene.Body(ball, false);
  scene.Frames(10);
  const glm::vec3 before = ball.GetTransform().Position();
  scene.engine.Time().SetTimeScale(0.0f);
  // Paused frames must not save up time either, or the ball would catch up once the scale rises
  // again.
  scene.Frames(120);
  EXPECT_EQ(ball.GetTransform().Position(), before);
  // At half speed two frames make one step: the fall matches 30 frames at full speed.
  scene.engine.Time().SetTimeScale(0.5f);
  scene.Frames(60);
  PhysicsScene reference;
  engine::Object& twin = reference.Sphere("Ball", {0, 10, 0}, 0.5f);
  reference.Body(twin, false);
  // 10 frames before the pause and 60 at half speed make 10 + 30 = 40 full-speed frames; the 120
  // paused ones count for nothing.
  reference.Frames(40);
  EXPECT_NEAR(ball.GetTransform().Position().y, twin.GetTransform().Position().y, 1e-4f);
}

// Speed serves as a step counter here: a body falling from rest gains the same amount in each
// step, so its velocity shows how many steps the single long frame ran. Nothing lies below the
// ball to stop it.
TEST(Dynamic, LongFramesRunAtMostTheStepBudget) {
  PhysicsScene scene;
  engine::Object& ball = scene.Sphere("Ball", {0, 100, 0}, 0.5f);
  engine::Rigidbody& body = scene.Body(ball, false);
  scene.engine.Step(1.0);  // a one-second hitch
  EXPECT_NEAR(
      body.Velocity().y,
      -engine::Physics::kGravity * engine::Physics::kFixedStep * engine::Physics::kMaxStepsPerFrame,
      1e-3f);
}

TEST(Dynamic, ChildCollidersRideAlongAndReportTheBody) {
  PhysicsScene scene;
  scene.Ground(40, [](float, float) { return 0.0f; });
  engine::Object& carcass = scene.Box("Carcass", {0, 3, 0});
  engine::Rigidbody& body = scene.Body(carcass, false);
  engine::Object& head = scene.engine.CreateObject("Head", &carcass);
  head.GetTransform().SetLocalPosition({0, 0, 1.5f});
  auto& headBox = head.AddComponent<engine::BoxCollider>();
  headBox.size = glm::vec3(0.5f);
  // The head has no Rigidbody of its own, so its collider reports the parent's, even before the
  // first step.
  EXPECT_EQ(headBox.AttachedRigidbody(), &body);
  scene.Frames(120);
  EXPECT_NEAR(carcass.GetTransform().Position().y, 0.5f, 0.1f) << "the head does not hold it up";
  const glm::vec3 headAt = head.GetTransform().Position();
  // The ray starts 5 m above the head and points down, so it meets the head before the ground. A
  // hit there shows that the child's collider moved with the falling body.
  const auto hit = scene.physics.Raycast(headAt + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &headBox);
  EXPECT_EQ(hit->collider->AttachedRigidbody(), &body);
}

TEST(Dynamic, DisablingTheBodyLeavesAStaticCollider) {
  PhysicsScene scene;
  engine::Object& ball = scene.Sphere("Ball", {0, 10, 0}, 0.5f);
  engine::Rigidbody& body = scene.Body(ball, false);
  scene.Frames(30);
  body.SetEnabled(false);
  // Read before another frame runs, so it is the exact place where the ball must hang while its
  // body is disabled.
  const glm::vec3 stopped = ball.GetTransform().Position();
  scene.Frames(30);
  EXPECT_EQ(ball.GetTransform().Position(), stopped);
  EXPECT_EQ(ball.GetComponent<engine::SphereCollider>()->AttachedRigidbody(), nullptr);
  // The upward ray meets the underside of the ball, one radius below its centre. The collider thus
  // stays in queries without its body.
  EXPECT_NEAR(scene.physics.Raycast({0, 0, 0}, {0, 1, 0}, 20.0f)->distance, stopped.y - 0.5f,
              1e-3f);
  // Enabling the body again must hand the same collider back to the simulation, so the ball drops
  // further within half a second.
  body.SetEnabled(true);
  scene.Frames(30);
  EXPECT_LT(ball.GetTransform().Position().y, stopped.y - 0.5f) << "falls again from rest";
}

}  // namespace
}  // namespace physicstest
