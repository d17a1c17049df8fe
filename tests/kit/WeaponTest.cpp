// Shots: the weapon-hit rule on tagged colliders, fire rate, magazine and reload, and auto-fire
// only while the crosshair rests on the "Animal" layer.

#include <gtest/gtest.h>

#include "KitScene.h"

namespace kittest {
namespace {

TEST(WeaponShot, ATaggedAnimalTakesTwentyFiveWhateverTheWeapon) {
  KitScene scene;
  engine::Object& animal = scene.Animal({0.0f, 0.0f, 10.0f});
  scene.Frames(1);
  // No wait between shots, so the later calls, only a frame apart, are not turned down as too
  // soon.
  scene.gun->fireRate = 0.0f;
  ASSERT_TRUE(scene.gun->Fire());
  EXPECT_EQ(animal.GetComponent<Target<0>>()->taken, std::vector<float>{25.0f});

  animal.SetTag("Untagged");
  scene.Frames(1);
  // Fire still reports a shot here: the tag decides whether the target takes damage, not whether
  // the gun fires.
  ASSERT_TRUE(scene.gun->Fire());
  EXPECT_EQ(animal.GetComponent<Target<0>>()->taken.size(), 1u) << "untagged: nothing";
  scene.camera->GetTransform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});  // at the ground
  scene.Frames(1);
  EXPECT_TRUE(scene.gun->Fire());
  EXPECT_EQ(animal.GetComponent<Target<0>>()->taken.size(), 1u);
}

TEST(WeaponShot, FireRateMagazineAndReloadApply) {
  KitScene scene;
  // Two rounds loaded and three in reserve: the reload moves two into the magazine and leaves one
  // in ammo.
  scene.gun->bulletsPerClip = 2;
  scene.gun->bulletsLeft = 2;
  scene.gun->ammo = 3;
  scene.gun->fireRate = 0.5f;
  scene.gun->reloadTime = 1.0f;
  scene.Frames(1);
  EXPECT_TRUE(scene.gun->Fire());
  EXPECT_FALSE(scene.gun->Fire()) << "too soon";
  // Just longer than the fireRate of 0.5 s, so the next shot is due again.
  scene.Seconds(0.55);
  EXPECT_TRUE(scene.gun->Fire());
  scene.Seconds(0.55);
  // The wait is over, so this refusal comes from the empty magazine, and the same call starts the
  // reload. Refused calls are not counted: shotsFired ends at 2.
  EXPECT_FALSE(scene.gun->Fire()) << "empty: starts a reload";
  EXPECT_TRUE(scene.gun->Reloading());
  scene.Seconds(1.05);
  EXPECT_FALSE(scene.gun->Reloading());
  EXPECT_EQ(scene.gun->bulletsLeft, 2);
  EXPECT_EQ(scene.gun->ammo, 1);
  EXPECT_EQ(scene.gun->shotsFired, 2);

  // The magazine is full again and the last shot is long past, which leaves ownership as the only
  // ground for refusal.
  scene.gun->haveWeapon = false;
  EXPECT_FALSE(scene.gun->Fire()) << "not owned";
}

TEST(WeaponShot, TheTriggerFiresOncePerPullUnlessAutomatic) {
  KitScene scene;
  scene.gun->fireRate = 0.0f;
  scene.gun->bulletsPerClip = 100;
  scene.gun->bulletsLeft = 100;
  scene.Frames(1);
  scene.input->fire = true;
  // Holding the trigger for five frames gives one shot. Once automatic is set, the same held
  // trigger adds one per frame, 1 + 5 = 6, as neither the rate nor the magazine of 100 limits it.
  scene.Frames(5);
  EXPECT_EQ(scene.gun->shotsFired, 1);
  scene.gun->automatic = true;
  scene.Frames(5);
  EXPECT_EQ(scene.gun->shotsFired, 6);
}

TEST(WeaponAutoFire, FiresOnlyWhileTheFirstHitIsOnTheAnimalLayer) {
  struct Case {
    const char* what;
    int layer;
    bool wall;
    bool fires;
  };
  // The wall stands at 6, between the camera and the animal at 12, so it becomes the first hit and
  // hides the animal's layer.
  for (const Case c : {Case{"an animal", game::kAnimalLayer, false, true},
                       Case{"an animal behind a tree", game::kAnimalLayer, true, false},
                       Case{"a crate", engine::kDefaultLayer, false, false}}) {
    KitScene scene;
    scene.Animal({0.0f, 0.0f, 12.0f}, c.layer);
    if (c.wall) {
      scene.Wall({0.0f, 0.0f, 6.0f}, {2.0f, 4.0f, 0.5f});
    }
    scene.gun->AutoFire(true);
    scene.Frames(3);
    EXPECT_EQ(scene.gun->shotsFired > 0, c.fires) << c.what;
    // The layer of the first hit is logged whether or not the gun fires: "0" for the wall,
    // otherwise the layer given to the target.
    EXPECT_TRUE(scene.Game().Log().Contains(c.wall ? "0" : std::to_string(c.layer))) << c.what;
  }
  // The same animal in plain view, but without a call to AutoFire, so the layer alone must not
  // fire the gun.
  KitScene off;
  off.Animal({0.0f, 0.0f, 12.0f});
  off.Frames(3);
  EXPECT_EQ(off.gun->shotsFired, 0) << "switched off";
}

}  // namespace
}  // namespace kittest
#include "game/Layers.h"
