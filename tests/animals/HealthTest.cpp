// The animal health classes, all 24: damage, the death sequence and its freeze delay, hits after
// death, and a hit acting on the animal whose collider was hit.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "engine/minimap/Minimap.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/AnimalTarget.h"

namespace animaltest {
namespace {

template <class F>
class Health : public ::testing::Test {
 protected:
  // The one frame lets the components start with the player 30 m off, beyond the range of 10. Each
  // test therefore begins with a patrolling animal at full health, and its first hit counts as a
  // hit on patrol.
  Health() {
    animal = &scene.template Animal<F>({0.0f, 0.0f, 0.0f});
    scene.PlacePlayer({30.0f, 0.0f, 0.0f});
    scene.Frames(1);
    health = animal->GetComponent<typename F::Health>();
    controller = animal->GetComponent<typename F::Controller>();
  }

  AnimalScene scene;
  engine::Object* animal = nullptr;
  typename F::Health* health = nullptr;
  typename F::Controller* controller = nullptr;
};
TYPED_TEST_SUITE(Health, AllFamilies);

TYPED_TEST(Health, FourWeaponHitsKillAndTheDeathRunsInOrder) {
  auto& scene = this->scene;
  const std::int32_t coins = scene.Game().Store().GetInt("score");
  EXPECT_EQ(TypeParam::Health::instance.Get(), this->health);
  for (int hit = 0; hit < 3; ++hit) {
    this->health->ApplyDamage(25.0f);
  }
  EXPECT_FALSE(this->health->IsDead());
  this->health->ApplyDamage(25.0f);
  EXPECT_FLOAT_EQ(this->health->health, 0.0f);
  EXPECT_TRUE(this->health->IsDead()) << "0 counts as dead";

  EXPECT_TRUE(scene.Engine().template Get<engine::Minimap>().Markers().empty());
  EXPECT_EQ(scene.tally->myenemiesleft, 9);
  EXPECT_GE(scene.Game().Store().GetInt("score"), coins + 100);
  const auto* box = this->animal->template GetComponent<engine::BoxCollider>();
  EXPECT_FALSE(box->isTrigger);
  EXPECT_TRUE(box->Enabled()) << "the box is the body's solid shape once dead";
  EXPECT_TRUE(this->animal->template GetComponent<engine::Rigidbody>()->isKinematic)
      << "the body stays on the ground where it fell";
  EXPECT_FALSE(this->controller->Enabled());
  EXPECT_FALSE(this->animal->template GetComponent<engine::NavMeshAgent>()->Enabled());
  auto* animator = this->animal->template GetComponent<engine::Animator>();
  const bool offFirst =
      animals::HealthTraits<typename TypeParam::Kind>::AnimatorOffFirst(TypeParam::kCopy);
  EXPECT_EQ(animator->Enabled(), !offFirst);

  // The animator freezes after the kind's delay.
  const double delay =
      animals::HealthTraits<typename TypeParam::Kind>::FreezeDelay(TypeParam::kCopy);
  scene.Seconds(delay - 0.1);
  EXPECT_EQ(animator->Enabled(), !offFirst);
  scene.Seconds(0.2);
  EXPECT_FALSE(animator->Enabled());
  EXPECT_TRUE(this->animal->ActiveInHierarchy()) << "the body stays";
}

TYPED_TEST(Health, HitsAfterDeathChangeNothing) {
  this->health->ApplyDamage(120.0f);
  this->health->ApplyDamage(25.0f);
  // 100 - 120 = -20: health is not clamped at 0, and a second hit that counted would leave -45.
  EXPECT_FLOAT_EQ(this->health->health, -20.0f);
  EXPECT_EQ(this->scene.tally->myenemiesleft, 9) << "counted once";
}

TYPED_TEST(Health, TheKillingHitOnPatrolStillRaisesTheRange) {
  // One call both raises the range and kills. The value stays at 50 because the disabled
  // controller no longer runs to restore it.
  this->health->ApplyDamage(100.0f);
  EXPECT_FLOAT_EQ(this->controller->chase_Distance, 50.0f);
}

TYPED_TEST(Health, AShotOnItsColliderHurtsIt) {
  // Goes in through the collider, as a weapon does, and so covers the way from collider to health
  // that a direct ApplyDamage skips. The hit is worth 25.
  kit::ApplyWeaponHit(*this->animal->template GetComponent<engine::CapsuleCollider>());
  EXPECT_FLOAT_EQ(this->health->health, 75.0f);
  const bool logs = std::string(TypeParam::Kind::kStem) == "Elephant";
  // Comparing with the flag checks both sides: the Elephant classes must log the line, and the
  // other kinds must not.
  EXPECT_EQ(this->scene.Game().Log().Contains("Health Decreasing"), logs);
}

// The typed tests take their expected values from these same traits, so a wrong trait would go
// unnoticed there. Here they are held against fixed values.
TEST(HealthBear, OnlyTheFirstBearStopsItsAnimatorFirst) {
  EXPECT_TRUE(animals::HealthTraits<animals::Bear>::AnimatorOffFirst(1));
  EXPECT_FALSE(animals::HealthTraits<animals::Bear>::AnimatorOffFirst(2));
  EXPECT_FLOAT_EQ(animals::HealthTraits<animals::Boar>::FreezeDelay(2), 1.5f);
  EXPECT_FLOAT_EQ(animals::HealthTraits<animals::Boar>::FreezeDelay(3), 2.5f);
}

// Two animals of one class, as a spawner makes them: the class-wide slots name the second.
TEST(HealthOfOneClass, AShotAndADeathActOnTheAnimalWhoseColliderWasHit) {
  AnimalScene scene;
  scene.PlacePlayer({30.0f, 0.0f, 30.0f});
  using Cow = Family<animals::Cow, 1>;
  engine::Object& first = scene.Animal<Cow>({0, 0, 0}, "Cow1");
  engine::Object& second = scene.Animal<Cow>({6, 0, 0}, "Cow2");
  scene.Frames(1);
  auto& firstHealth = *first.GetComponent<animals::CowHealth>();
  auto& secondHealth = *second.GetComponent<animals::CowHealth>();
  // The premise of the test: a hit sent through the class-wide slot would hurt the second cow.
  // Were the slot to name the first, the checks below would prove nothing.
  ASSERT_EQ(animals::CowHealth::instance.Get(), &secondHealth);

  kit::ApplyWeaponHit(*first.GetComponent<engine::CapsuleCollider>());
  EXPECT_FLOAT_EQ(firstHealth.health, 75.0f);
  EXPECT_FLOAT_EQ(secondHealth.health, 100.0f);
  EXPECT_FLOAT_EQ(first.GetComponent<animals::CowController>()->chase_Distance, 50.0f);
  EXPECT_FLOAT_EQ(second.GetComponent<animals::CowController>()->chase_Distance, 10.0f);

  // The first cow has 75 left, so three more hits of 25 bring it to 0.
  for (int i = 0; i < 3; ++i) {
    kit::ApplyWeaponHit(*first.GetComponent<engine::CapsuleCollider>());
  }
  EXPECT_TRUE(firstHealth.IsDead());
  EXPECT_FALSE(first.GetComponent<animals::CowController>()->Enabled());
  EXPECT_TRUE(second.GetComponent<animals::CowController>()->Enabled()) << "still hunting";
}

TEST(HealthOfOneClass, AnUntaggedColliderOrTheGroundTakesNothing) {
  AnimalScene scene;
  engine::Object& cow = scene.Animal<Family<animals::Cow, 1>>({0, 0, 0});
  scene.Frames(1);
  // The tag decides which health class a hit looks for, so the same collider that took damage in
  // the tests above now takes none.
  cow.SetTag("Untagged");
  kit::ApplyWeaponHit(*cow.GetComponent<engine::CapsuleCollider>());
  EXPECT_FLOAT_EQ(cow.GetComponent<animals::CowHealth>()->health, 100.0f);
  cow.SetTag("Wolf2");
  kit::ApplyWeaponHit(*cow.GetComponent<engine::CapsuleCollider>());
  EXPECT_FLOAT_EQ(cow.GetComponent<animals::CowHealth>()->health, 100.0f)
      << "a tag of another class finds no health of that class here";
}

}  // namespace
}  // namespace animaltest
