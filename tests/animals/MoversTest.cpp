// The simple chaser and the scene movers: range strictly below the chase distance, standing
// strikes up close, steps that ignore the time scale, and the turn orders.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "AnimalScene.h"
#include "animals/SceneMovers.h"
#include "animals/chasenew.h"

namespace animaltest {
namespace {

// The chaser's five parameters on a graph of one state.
std::shared_ptr<const engine::AnimatorGraph> ChaserGraph() {
  // The one state has no transitions, so the parameters the chaser sets can be read back without
  // the graph reacting to them.
  auto graph = std::make_shared<engine::AnimatorGraph>();
  for (const char* name : {"walk", "run", "Attack", "isattacking"}) {
    graph->parameters.push_back({name, engine::ParameterKind::Bool});
  }
  // A trigger, unlike the four parameters before it, which are bools; the kind has to match the
  // call that sets it.
  graph->parameters.push_back({"Dead", engine::ParameterKind::Trigger});
  engine::AnimatorLayer layer;
  layer.name = "Base";
  layer.entry = "idle";
  layer.states.push_back({"idle", {"idle", 1.0f, true, {}}});
  graph->layers.push_back(layer);
  return graph;
}

// Holds plain pointers to objects the scene owns, so it must not outlive the scene, nor be used
// once the dog has been destroyed.
struct Chaser {
  explicit Chaser(AnimalScene& scene, float distance) {
    engine::Object& dog = scene.Engine().CreateObject("Dog");
    animator = &dog.AddComponent<engine::Animator>();
    animator->SetGraph(ChaserGraph());
    chaser = &dog.AddComponent<animals::chasenew>();
    chaser->player = *scene.playerObject;
    scene.PlacePlayer({0.0f, 0.0f, distance});
    // The player's bearing is 0 and the dog starts at 90, so any turning shows as a smaller
    // heading.
    dog.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing east, the player north
    object = &dog;
  }
  float Heading() const { return object->GetTransform().EulerAngles().y; }
  engine::Object* object = nullptr;
  engine::Animator* animator = nullptr;
  animals::chasenew* chaser = nullptr;
};

TEST(chasenew, APlayerRightAtItsRangeIsOutOfIt) {
  AnimalScene scene;
  // The range is also 10. Here equality counts as out of reach, unlike in the animal controllers,
  // which chase at exactly their range.
  Chaser dog(scene, 10.0f);
  scene.Frames(2);
  EXPECT_TRUE(dog.animator->GetBool("walk"));
  EXPECT_NEAR(dog.Heading(), 90.0f, 1e-3f) << "no turning";
  EXPECT_EQ(dog.object->GetTransform().Position(), glm::vec3(0.0f));
}

TEST(chasenew, TurnsButStandsAndStrikesUpClose) {
  AnimalScene scene;
  Chaser dog(scene, 4.0f);
  scene.Frames(1);
  // From 90 towards 0, half the way is 45. The turn is a share of the remaining angle, so a second
  // frame would not finish it either.
  EXPECT_NEAR(dog.Heading(), 45.0f, 0.5f) << "half the way round in a frame";
  EXPECT_TRUE(dog.animator->GetBool("Attack"));
  EXPECT_FALSE(dog.animator->GetBool("run"));
  // At 4 m the dog turns but takes no step, whereas at 8 m, in the next test, it runs.
  EXPECT_EQ(dog.object->GetTransform().Position(), glm::vec3(0.0f));
}

TEST(chasenew, RunsAtTheStepsOwnPaceAlsoWhileTimeStandsStill) {
  AnimalScene scene;
  Chaser dog(scene, 8.0f);
  scene.Engine().Time().SetTimeScale(0.0f);
  scene.Frames(10);
  // Ten frames at scale 0 still carry it more than 0.3 m, so the step cannot be multiplied by
  // scaled time.
  EXPECT_GT(glm::length(dog.object->GetTransform().Position()), 0.3f);
  EXPECT_TRUE(dog.animator->GetBool("run"));

  // Health is set directly, so the chaser has to notice the death in its own update. The clock
  // runs again before the five seconds are measured.
  dog.chaser->EnemyHealth = 0.0f;
  scene.Engine().Time().SetTimeScale(1.0f);
  // A Ref turns false when its object is destroyed; the plain pointer in dog would dangle and
  // could not be tested.
  const engine::Ref<engine::Object> alive(dog.object);
  scene.Seconds(4.9);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(scene.Game().Log().Contains("Enemy Die"));
  scene.Seconds(0.2);
  EXPECT_FALSE(alive) << "gone 5 s after its death";
}

TEST(WheelMover, TurnsAboutXThenZInOneFrameWhateverTheTimeScale) {
  AnimalScene scene;
  engine::Object& wheel = scene.Engine().CreateObject("Wheel");
  auto& mover = wheel.AddComponent<animals::WheelMover>();
  mover.X = true;
  mover.Z = true;
  mover.turnSpeed = 90.0f;
  // With no game time passing, the full 90 degrees must come from the frame alone: turnSpeed is an
  // angle per frame here, not per second.
  scene.Engine().Time().SetTimeScale(0.0f);
  scene.Frames(1);
  // The order shows in the forward axis. Turning about x and then about the wheel's own z sends
  // (0, 0, 1) to (0, -1, 0); the opposite order would give (1, 0, 0).
  const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  EXPECT_LT(glm::length(wheel.GetTransform().Forward() - expected * glm::vec3(0, 0, 1)), 1e-4f);
}

TEST(CameraRotator, TurnsInGameTimeWithTheXAndYSpeedsCrossed) {
  AnimalScene scene;
  engine::Object& mast = scene.Engine().CreateObject("Mast");
  mast.AddComponent<animals::CameraRotator>().speedRotatorx = 60.0f;
  // 60 degrees a second for half a second makes 30.
  scene.Seconds(0.5);
  EXPECT_NEAR(mast.GetTransform().EulerAngles().y, 30.0f, 0.6f) << "speedRotatorx turns about y";
  scene.Engine().Time().SetTimeScale(0.0f);
  scene.Frames(30);
  EXPECT_NEAR(mast.GetTransform().EulerAngles().y, 30.0f, 0.6f) << "stands still at scale 0";
}

TEST(SceneMovers, FlagCameraAndClimbTrigger) {
  AnimalScene scene;
  engine::Engine& engine = scene.Engine();
  auto& marker = engine.CreateObject("Point").AddComponent<animals::Ponit>();
  // Set to true beforehand, as the camera below is set inactive, so that the later checks show a
  // change made by the components.
  marker.Assigned = true;
  engine::Object& jeep = engine.CreateObject("Jeep");
  engine::Object& camera = engine.CreateObject("BackCamera", &jeep);
  camera.SetActive(false);
  jeep.AddComponent<animals::carbackcamOn>().BackCameraOn = camera;

  engine::Object& ledge = engine.CreateObject("Ledge");
  ledge.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
  // The ledge carries two boxes: this one, disabled, is what gets switched on, while the second is
  // the trigger that the player enters.
  auto& climb = ledge.AddComponent<engine::BoxCollider>();
  climb.SetEnabled(false);
  auto& zone = ledge.AddComponent<engine::BoxCollider>();
  zone.isTrigger = true;
  zone.size = {2.0f, 2.0f, 2.0f};
  ledge.AddComponent<animals::EdgeClimbTriggerActivate>().triggerToActivate = climb;
  scene.Frames(2);
  EXPECT_FALSE(marker.Assigned);
  EXPECT_TRUE(camera.ActiveSelf());
  // Checked while the player is still outside, so that the step into the trigger is what accounts
  // for the later change.
  EXPECT_FALSE(climb.Enabled());
  scene.PlacePlayer({0.0f, 0.0f, 3.0f});  // the player's body steps into the trigger
  scene.Frames(2);
  EXPECT_TRUE(climb.Enabled());
}

}  // namespace
}  // namespace animaltest
