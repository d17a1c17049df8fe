// The animal controllers, all 24 classes: patrol, chase and attack by distance, the attack
// margin, the range a hit raises, strikes and patrol periods in game time, and the attack point.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "engine/nav/NavMesh.h"

namespace animaltest {
namespace {

using animals::AnimalState;

// Reads a field through the engine's type information, by its name. The name must belong to an
// existing float field: the lookup result is dereferenced unchecked, and std::get throws when the
// variant holds another type.
float FloatField(const engine::Component& component, const char* name) {
  return std::get<float>(component.Type().FindField(name)->get(component));
}

template <class F>
class Controller : public ::testing::Test {
 protected:
  using Kind = typename F::Controller;

  // An animal at the origin and the player `distance` metres to the east.
  Kind& Place(float distance) {
    // The scene owns the animal, so the reference returned below must not outlive the fixture. No
    // frame has run yet; each test calls Frames itself and so decides what the first update sees.
    engine::Object& animal = scene.template Animal<F>({0.0f, 0.0f, 0.0f});
    scene.PlacePlayer({distance, 0.0f, 0.0f});
    return *animal.GetComponent<Kind>();
  }

  AnimalScene scene;
};
TYPED_TEST_SUITE(Controller, AllFamilies);

TYPED_TEST(Controller, StrikesInTheVeryFrameItFindsThePlayerInReach) {
  auto& controller = this->Place(1.5f);
  this->scene.Frames(1);
  // 1.5 m lies inside the attack reach of 1.8, so the state goes from patrol to attack in one
  // update.
  EXPECT_EQ(controller.State(), AnimalState::ATTACK);
  // Pins the number behind the enum value as well as its name, so reordering AnimalState fails
  // here.
  EXPECT_EQ(static_cast<int>(controller.enemyState), 2);
  // An animal that has not struck holds a full timer of 3.0, as the test with time standing still
  // shows; 0 is the mark of a strike in this frame.
  EXPECT_FLOAT_EQ(FloatField(controller, "attack_Timer"), 0.0f) << "struck at once";
  EXPECT_TRUE(controller.anim->GetBool("Attack"));
  EXPECT_EQ(TypeParam::Controller::instance.Get(), &controller);
}

TYPED_TEST(Controller, KeepsAttackingInsideItsMarginAndChasesBeyondIt) {
  auto& controller = this->Place(1.5f);
  this->scene.Frames(1);
  // 3.0 m is outside the 1.8 that starts an attack, so only the extra margin of 2 keeps the state.
  this->scene.PlacePlayer({3.0f, 0.0f, 0.0f});
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::ATTACK) << "3.0 is within 1.8 + 2";
  // 3.9 m is just past 1.8 + 2 = 3.8 but well inside the detection range of 10, so the result is a
  // chase and not a patrol.
  this->scene.PlacePlayer({3.9f, 0.0f, 0.0f});
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::CHASE);
}

TYPED_TEST(Controller, ChasesAPlayerRightAtItsDetectionRange) {
  // Exactly the range of 10, so the comparison has to include equality.
  auto& controller = this->Place(10.0f);
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::CHASE);
  this->scene.PlacePlayer({10.5f, 0.0f, 0.0f});
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::PATROL) << "gave up beyond its range";
  // Giving up fills the timer to its whole period of 15. The patrol step itself runs only in the
  // next frame, which is why the reset to 0 shows one frame later.
  EXPECT_FLOAT_EQ(FloatField(controller, "patrol_Timer"), 15.0f);
  this->scene.Frames(1);
  EXPECT_FLOAT_EQ(FloatField(controller, "patrol_Timer"), 0.0f)
      << "the next patrol step picked a destination at once";
}

TYPED_TEST(Controller, AHitOnPatrolWidensItsRangeUntilTheChaseEnds) {
  // 40 m is outside the normal range of 10 and inside the raised one of 50, so the state tells
  // which range was in use.
  auto& controller = this->Place(40.0f);
  this->scene.Frames(1);
  auto* health = controller.GetObject().template GetComponent<typename TypeParam::Health>();
  health->ApplyDamage(25.0f);
  EXPECT_FLOAT_EQ(controller.chase_Distance, 50.0f);
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::CHASE) << "40 m away, noticed";
  health->ApplyDamage(25.0f);
  EXPECT_FLOAT_EQ(controller.chase_Distance, 50.0f) << "a hit in a chase changes nothing";

  // Beyond even the raised 50, so the chase has to end.
  this->scene.PlacePlayer({55.0f, 0.0f, 0.0f});
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::PATROL);
  EXPECT_FLOAT_EQ(controller.chase_Distance, 10.0f) << "its own range back";

  // The animal is patrolling again, so this hit raises the range to 50 once more. It is the third
  // of 25, leaving 25 of 100 health and the controller still running.
  health->ApplyDamage(25.0f);
  this->scene.PlacePlayer({1.0f, 0.0f, 0.0f});
  this->scene.Frames(1);
  EXPECT_EQ(controller.State(), AnimalState::ATTACK);
  EXPECT_FLOAT_EQ(controller.chase_Distance, 10.0f) << "restored on reaching the player too";
}

TYPED_TEST(Controller, NoTimerRunsWhileTimeStandsStill) {
  auto& controller = this->Place(30.0f);
  // One frame at normal speed uses up the full patrol timer and leaves it at 0, the value the next
  // 120 frames must not change.
  this->scene.Frames(1);
  this->scene.Engine().Time().SetTimeScale(0.0f);
  this->scene.Frames(120);
  EXPECT_FLOAT_EQ(FloatField(controller, "patrol_Timer"), 0.0f);
  this->scene.PlacePlayer({1.5f, 0.0f, 0.0f});
  this->scene.Frames(3);
  EXPECT_EQ(controller.State(), AnimalState::ATTACK);
  // The state still follows the distance, but a strike needs time added to the full timer. With a
  // scale of 0 nothing is added, so it stays at 3.0.
  EXPECT_FLOAT_EQ(FloatField(controller, "attack_Timer"), 3.0f) << "full, but not beyond";
  EXPECT_FALSE(controller.anim->GetBool("Attack")) << "no strike";
}

TYPED_TEST(Controller, TheAttackPointAndThePainComeAndGoWithTheStrike) {
  auto& controller = this->Place(30.0f);
  this->scene.Frames(1);
  engine::Object& point = *controller.AttackPoint;
  engine::Object& pain = *this->scene.pain;
  // The overlay is switched on by hand while the attack point is inactive, so the first
  // TurnOffAttackPoint has something it could wrongly hide.
  pain.SetActive(true);
  controller.TurnOffAttackPoint();
  EXPECT_TRUE(pain.ActiveSelf()) << "an inactive attack point leaves the overlay alone";

  controller.TurnOnAttackPoint();
  EXPECT_TRUE(point.ActiveSelf());
  EXPECT_TRUE(this->scene.player->PainSound->IsPlaying());
  controller.TurnOffAttackPoint();
  EXPECT_FALSE(point.ActiveSelf());
  EXPECT_FALSE(pain.ActiveSelf());
}

TEST(ControllerWithoutPlayer, StaysIdle) {
  AnimalScene scene(false);
  auto& controller =
      *scene.Animal<Family<animals::Wolf, 1>>({0, 0, 0}).GetComponent<animals::WolfController>();
  scene.Frames(30);
  EXPECT_EQ(controller.Target(), nullptr);
  EXPECT_EQ(controller.State(), AnimalState::PATROL);
  // A single patrol step would have reset the timer to 0, so the full 15 after 30 frames shows
  // that none ran.
  EXPECT_FLOAT_EQ(FloatField(controller, "patrol_Timer"), 15.0f) << "never patrolled";
}

TEST(ControllerTarget, IsTheActivePlayerWhereverItStandsInTheScene) {
  AnimalScene scene(false);
  engine::Engine& engine = scene.Engine();
  engine::Object& decoy = engine.CreateObject("Decoy");
  decoy.SetTag("Player");
  decoy.SetActive(false);
  engine::Object& stored = engine.CreateObject("Stored");
  stored.SetActive(false);
  engine.CreateObject("StoredHunter", &stored).SetTag("Player");
  engine::Object& rig = engine.CreateObject("Rig");
  engine::Object& hunter = engine.CreateObject("Hunter", &engine.CreateObject("Body", &rig));
  hunter.SetTag("Player");
  auto& wolf =
      *scene.Animal<Family<animals::Wolf, 1>>({0, 0, 0}).GetComponent<animals::WolfController>();
  EXPECT_EQ(wolf.Target(), &hunter);
  // With the hunter's rig switched off and the stored one on, the next animal finds the other.
  rig.SetActive(false);
  stored.SetActive(true);
  auto& boar =
      *scene.Animal<Family<animals::Boar, 1>>({5, 0, 0}).GetComponent<animals::EnemyController>();
  EXPECT_EQ(boar.Target()->Name(), "StoredHunter");
}

// Flat navigation ground 120 m a side around the origin.
engine::NavBuildInput FlatNavigation() {
  engine::NavBuildInput input;
  input.terrain.columns = 121;
  input.terrain.rows = 121;
  input.terrain.origin = {-60.0f, 0.0f, -60.0f};
  input.terrain.heights.assign(std::size_t{121} * 121, 0.0f);
  return input;
}

TEST(ControllerPatrol, PicksADestinationAtOnceAndTheNextAfterItsPeriod) {
  AnimalScene scene;
  scene.Engine().Get<engine::NavMesh>().Load(FlatNavigation());
  // About 71 m from the cow, out of its detection range, so it stays on patrol throughout.
  scene.PlacePlayer({50.0f, 0.0f, 50.0f});
  engine::Object& cow = scene.Animal<Family<animals::Cow, 1>>({0, 0, 0});
  auto& agent = *cow.GetComponent<engine::NavMeshAgent>();
  scene.Frames(1);
  const glm::vec3 first = agent.Destination();
  EXPECT_NE(first, glm::vec3(0.0f)) << "a destination on the first frame";
  // Together with the first frame this stays just under the period of 15 s; the further 0.3 s
  // carries it past.
  scene.Seconds(14.9);
  EXPECT_EQ(agent.Destination(), first) << "reached or not, it stands until the period ends";
  scene.Seconds(0.3);
  EXPECT_NE(agent.Destination(), first);

  // A query that finds no mesh point keeps the destination it had.
  auto& controller = *cow.GetComponent<animals::CowController>();
  const glm::vec3 kept = agent.Destination();
  // Equal limits fix the radius at 500, and clearing the mesh leaves no point to be found, so the
  // query fails for certain.
  controller.patrol_Radius_Minimum = 500.0f;
  controller.patrol_Radius_max = 500.0f;
  scene.Engine().Get<engine::NavMesh>().Clear();
  // Called directly, so neither the patrol timer nor a frame has a part in the outcome.
  controller.SetNewRandomDestination();
  EXPECT_EQ(agent.Destination(), kept);
}

}  // namespace
}  // namespace animaltest
