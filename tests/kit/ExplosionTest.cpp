// Blasts and grenades: damage falling off with distance, nothing behind a wall or beyond the
// radius, every health component of an object in class order, and the grenade stock.

#include <gtest/gtest.h>

#include "KitScene.h"
#include "engine/physics/Rigidbody.h"
#include "kit/Explosive.h"
#include "kit/GrenadeThrower.h"

namespace kittest {
namespace {

// With radius 8 and damage 100, a target at distance 2 is expected to take 100 * (1 - 2/8) = 75.
// Callers run a frame after placing everything and before they call Explode.
kit::Explosive& Blast(KitScene& scene, glm::vec3 at) {
  engine::Object& object = scene.Engine().CreateObject("Explosive");
  object.GetTransform().SetPosition(at);
  auto& blast = object.AddComponent<kit::Explosive>();
  blast.blastRadius = 8.0f;
  blast.blastDamage = 100.0f;
  return blast;
}

TEST(Explosion, DamageFallsOffWithDistanceAndAWallShields) {
  struct Case {
    const char* what;
    float distance;
    bool wall;
    std::vector<float> taken;
  };
  // An empty list means that ApplyDamage was not called at all, which is stricter than a hit of 0.
  // Distance 8 is exactly the radius, where the falloff reaches zero.
  for (const Case& c : {Case{"2 of 8", 2.0f, false, {75.0f}}, Case{"at 8", 8.0f, false, {}},
                        Case{"behind a wall", 4.0f, true, {}}}) {
    KitScene scene;
    scene.player->SetActive(false);
    engine::Object& animal = scene.Animal({c.distance, 0.0f, 20.0f});
    if (c.wall) {
      // Stands halfway: for distance 4 the wall covers x from 1.85 to 2.15, between the blast at 0
      // and the near face of the animal at 3.5.
      scene.Wall({c.distance * 0.5f, 0.0f, 20.0f}, {0.3f, 3.0f, 3.0f});
    }
    kit::Explosive& blast = Blast(scene, {0.0f, 0.0f, 20.0f});
    scene.Frames(1);
    blast.Explode();
    EXPECT_EQ(animal.GetComponent<Target<0>>()->taken, c.taken) << c.what;
  }
}

TEST(Explosion, EveryHealthComponentOfAnObjectTakesItOnceInClassOrder) {
  KitScene scene;
  engine::Object& animal = scene.Animal({2.0f, 0.0f, 0.0f});
  std::vector<int> journal;
  // Target<0> is already on the animal, so the components are added in the order 0, 5, 3. The
  // journal can therefore only read 0, 3, 5 if the blast sorts them by BlastOrder.
  animal.AddComponent<Target<5>>().journal = &journal;
  animal.AddComponent<Target<3>>().journal = &journal;
  animal.GetComponent<Target<0>>()->journal = &journal;
  kit::Explosive& blast = Blast(scene, {0.0f, 0.0f, 0.0f});
  scene.Frames(1);
  blast.Explode();
  EXPECT_EQ(journal, (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(animal.GetComponent<Target<5>>()->taken, std::vector<float>{75.0f});
}

TEST(Explosion, AnimalsOnOtherLayersAreLeftToTheKit) {
  KitScene scene;
  // Same distance as a hit worth 75 on the animal layer, so only the layer can explain the missing
  // damage.
  engine::Object& crate = scene.Animal({2.0f, 0.0f, 0.0f}, engine::kDefaultLayer);
  kit::Explosive& blast = Blast(scene, {0.0f, 0.0f, 0.0f});
  scene.Frames(1);
  blast.Explode();
  EXPECT_TRUE(crate.GetComponent<Target<0>>()->taken.empty());
}

TEST(Explosion, ThePlayerInTheBlastTakesTheKitsDamageOnceWithPainAndNoLowerThanZero) {
  struct Case {
    float blastDamage;
    float left;
  };
  for (const Case c : {Case{100.0f, 25.0f}, Case{1000.0f, 0.0f}}) {
    KitScene scene;
    engine::Object& pain = scene.Engine().CreateObject("painFadeObj");
    pain.SetActive(false);
    scene.fps->painFadeObj = pain;
    // The player stands at the origin: 2 m from a blast of radius 8 takes three quarters.
    kit::Explosive& blast = Blast(scene, {2.0f, 0.0f, 0.0f});
    blast.blastDamage = c.blastDamage;
    scene.Frames(1);
    blast.Explode();
    EXPECT_FLOAT_EQ(scene.fps->hitPoints, c.left) << c.blastDamage;
    EXPECT_TRUE(pain.ActiveSelf()) << "the pain tint flashes";
    scene.Seconds(1.0);
    EXPECT_FALSE(pain.ActiveSelf()) << "and goes";
  }
}

TEST(Grenade, AThrowSpendsOneStoredGrenadeAndTheBodyBlowsUpAfterItsDelay) {
  KitScene scene;
  engine::Object& grenadeWeapon = scene.Engine().CreateObject("Grenade", scene.camera);
  auto& thrower = grenadeWeapon.AddComponent<kit::GrenadeThrower>();
  thrower.mainCamTransform = *scene.camera;
  scene.Game().Store().SetInt("grenade", 1);
  scene.Frames(1);
  engine::Object* grenade = thrower.Throw();
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(scene.Game().Store().GetInt("grenade"), 0);
  EXPECT_EQ(thrower.Throw(), nullptr) << "none left";
  EXPECT_EQ(scene.Game().Store().GetInt("grenade"), 0) << "never below 0";

  // The reference turns false once the object is destroyed, whereas the raw pointer would dangle.
  // After the blast only the reference may be looked at.
  const engine::Ref<engine::Object> flying(grenade);
  const glm::vec3 released = grenade->GetTransform().Position();
  scene.Seconds(0.5);
  ASSERT_TRUE(flying);
  EXPECT_GT(grenade->GetTransform().Position().z, released.z + 2.0f) << "flies along the view";
  // Together with the half second above, 3.1 seconds have passed since the throw.
  scene.Seconds(2.6);
  EXPECT_FALSE(flying) << "gone with the blast";
}

}  // namespace
}  // namespace kittest
