// The player's view ray: which interactable objects hear that they are looked at, when the
// player is close to an object, and what InteractOnce uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurvivalScene.h"
#include "survival/interaction/RaycastData.h"
#include "survival/interaction/RaycastManager.h"

namespace Thornvale {
namespace {

// Writes "<name>.<operation>" for every call it receives.
class Recorded : public engine::Behaviour<Recorded, InteractableObject> {
 public:
  static void Describe(engine::TypeBuilder<Recorded>& type) { type.Name("Recorded"); }
  // Points at the fixture's list, so calls from several objects land in one sequence and their
  // order can be compared. It must be set before the first ray hits the object; Thing does so.
  std::vector<std::string>* calls = nullptr;
  void OnRaycastStart(PlayerEventHandler&) override { Write("Start"); }
  void OnRaycastUpdate(PlayerEventHandler&) override { Write("Update"); }
  void OnRaycastEnd(PlayerEventHandler&) override { Write("End"); }
  void OnInteract(PlayerEventHandler&) override { Write("Interact"); }

 private:
  void Write(const char* what) { calls->push_back(GetObject().Name() + "." + what); }
};

// Each test moves the camera from spot to spot and compares the calls the objects received. What
// an object hears depends on what was in view the frame before, so the order of LookAt calls is
// part of every test.
class RaycastManagerTest : public test::SurvivalScene {
 protected:
  // Spots along x where the camera can look (+z): nothing, a door, a chest, a wall.
  static constexpr float kSky = -10.0f;
  static constexpr float kDoor = 0.0f;
  static constexpr float kChest = 5.0f;
  static constexpr float kWall = 10.0f;

  RaycastManagerTest() {
    Load([this] {
      // No vitals are needed here; the view ray works with the hub alone.
      hub = &Player({0.0f, 0.0f, 0.0f}, false);
      camera = &engine.CreateObject("Camera", &hub->GetObject());
      // The camera starts at the empty spot, so the frame run by the constructor hits nothing and
      // calls is still empty when a test begins.
      camera->GetTransform().SetPosition({kSky, 0.0f, 0.0f});
      caster = &hub->GetObject().AddComponent<RaycastManager>();
      caster->m_WorldCamera = *camera;
      door = &Thing("Door", kDoor, 1.2f, true);
      chest = &Thing("Chest", kChest, 1.2f, true);
      Thing("Wall", kWall, 1.2f, false);
    });
    Frames(1);
  }

  // A 1 m box whose near face is `distance` ahead of the spot at `x`.
  engine::Object& Thing(const std::string& name, float x, float distance, bool interactable) {
    engine::Object& thing = engine.CreateObject(name);
    // The position is the box's centre, half a metre behind its near face: distance 1.2 puts the
    // centre at z = 1.7.
    thing.GetTransform().SetPosition({x, 0.0f, distance + 0.5f});
    thing.AddComponent<engine::BoxCollider>();
    if (interactable) {
      thing.AddComponent<Recorded>().calls = &calls;
    }
    return thing;
  }

  // Moves the camera sideways without turning it and runs exactly one frame, so one LookAt means
  // one cast of the ray.
  void LookAt(float x) {
    camera->GetTransform().SetPosition({x, 0.0f, 0.0f});
    Frames(1);
  }

  PlayerEventHandler* hub = nullptr;
  engine::Object* camera = nullptr;
  RaycastManager* caster = nullptr;
  engine::Object* door = nullptr;
  engine::Object* chest = nullptr;
  std::vector<std::string> calls;
};

TEST_F(RaycastManagerTest, SkyDoorSkyUpdatesEveryFrameAndEndsOnce) {
  LookAt(kSky);
  EXPECT_EQ(hub->RaycastData.Get(), nullptr);
  LookAt(kDoor);
  Frames(1);
  LookAt(kSky);
  LookAt(kSky);
  // Coming from empty sky, the door's first call is Update, not Start. Two frames on the door give
  // two updates, the first sky frame gives the End, and the second adds nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"Door.Update", "Door.Update", "Door.End"}));
  EXPECT_EQ(hub->RaycastData.Get(), nullptr);
}

TEST_F(RaycastManagerTest, FromAWallOrAnotherInteractableTheNewOneStartsAndTheOldHearsNothing) {
  LookAt(kWall);
  LookAt(kDoor);
  LookAt(kDoor);
  LookAt(kChest);
  // Start needs a previous hit on something else: wall to door starts the door, the second door
  // frame updates it, and door to chest starts the chest without ending the door.
  EXPECT_EQ(calls, (std::vector<std::string>{"Door.Start", "Door.Update", "Chest.Start"}));
  LookAt(kWall);  // left for a plain surface: no end either
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(RaycastManagerTest, ADisabledInteractableCountsAsNotInteractable) {
  // The collider stays active, so the ray still hits the door and a record is published; only the
  // interactable part is missing from it.
  door->GetComponent<Recorded>()->SetEnabled(false);
  LookAt(kDoor);
  ASSERT_NE(hub->RaycastData.Get(), nullptr);
  EXPECT_FALSE(hub->RaycastData.Get()->ObjectIsInteractable());
  EXPECT_EQ(hub->RaycastData.Get()->HitObject.Get(), door);
  EXPECT_TRUE(calls.empty());
}

TEST_F(RaycastManagerTest, AnInteractableUsedUpWhileLookedAtHearsNoEnd) {
  LookAt(kDoor);
  engine.Destroy(*door);  // gone at the end of the next frame, in which it is still seen
  LookAt(kDoor);
  LookAt(kDoor);
  EXPECT_EQ(calls, (std::vector<std::string>{"Door.Update", "Door.Update"}));
  EXPECT_EQ(hub->RaycastData.Get(), nullptr);
}

TEST_F(RaycastManagerTest, EveryFrameWithAHitPublishesANewRecord) {
  int published = 0;
  // Both frames see the same wall, yet two changes are counted, so listeners must expect a
  // notification per frame and not per new target.
  hub->RaycastData.AddChangeListener(nullptr, [&published] { ++published; });
  LookAt(kWall);
  LookAt(kWall);
  EXPECT_EQ(published, 2);
}

struct DistanceCase {
  float distance;
  bool close;
};

class CloseToObjectTest : public RaycastManagerTest,
                          public testing::WithParamInterface<DistanceCase> {};

// 0.99 is close and exactly 1.0 is not, so the comparison must be less-than; less-or-equal would
// fail the second case.
TEST_P(CloseToObjectTest, CloseOnlyStrictlyBelowTheThreshold) {
  // x = 20 is clear of the other spots, so the crate is the only thing in front of the camera
  // there.
  Thing("Crate", 20.0f, GetParam().distance, true);
  LookAt(20.0f);
  EXPECT_EQ(hub->IsCloseToAnObject.Get(), GetParam().close);
}

INSTANTIATE_TEST_SUITE_P(Distances, CloseToObjectTest,
                         testing::Values(DistanceCase{0.99f, true}, DistanceCase{1.0f, false},
                                         DistanceCase{1.2f, false}));

TEST_F(RaycastManagerTest, NothingInViewIsNotClose) {
  LookAt(kSky);
  EXPECT_FALSE(hub->IsCloseToAnObject.Get());
}

TEST_F(RaycastManagerTest, InteractOnceUsesTheObjectInViewAndAlwaysSucceeds) {
  int heard = 0;
  hub->InteractOnce.AddListener(nullptr, [&heard] { ++heard; });
  LookAt(kSky);
  // Succeeds with nothing in view, and its listeners are told as well: heard counts both this try
  // and the one on the chest.
  EXPECT_TRUE(hub->InteractOnce.Try());
  LookAt(kChest);
  EXPECT_TRUE(hub->InteractOnce.Try());
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Chest.Update", "Chest.Interact"}));
}

TEST_F(RaycastManagerTest, ATriggerInFrontOfTheDoorDoesNotBlockTheRay) {
  engine::Object& mist = engine.CreateObject("Mist");
  mist.GetTransform().SetPosition({kDoor, 0.0f, 0.5f});
  auto& trigger = mist.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  // The trigger reaches from z = 0.4 to 0.6, well before the door's face at 1.2. If triggers
  // stopped the ray, the mist would be the hit object.
  trigger.size = {1.0f, 1.0f, 0.2f};
  LookAt(kDoor);
  ASSERT_NE(hub->RaycastData.Get(), nullptr);
  EXPECT_EQ(hub->RaycastData.Get()->HitObject.Get(), door);
}

TEST_F(RaycastManagerTest, StartingToSleepClearsTheView) {
  LookAt(kDoor);
  // No frame runs before the check, so the record has to be cleared by the start of sleep itself
  // and not by the next cast.
  hub->Sleep.ForceStart();
  EXPECT_EQ(hub->RaycastData.Get(), nullptr);
}

}  // namespace
}  // namespace Thornvale
