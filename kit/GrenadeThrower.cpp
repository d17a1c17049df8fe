/*
 * Turns one stored grenade into a live physics object. Throw checks that a throw is possible,
 * takes the grenade from the store, mirrors the new count in the weapon's ammo, then builds a ball
 * with collider, body and Explosive from this component's settings. From there the Explosive runs
 * its own countdown.
 */
#include "kit/GrenadeThrower.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/StoreModule.h"
#include "game/StoreKeys.h"
#include "kit/Explosive.h"
#include "kit/WeaponBehavior.h"

namespace kit {
namespace {

// A hand grenade: a small, heavy ball that leaves the hand just ahead of the eye.
constexpr float kGrenadeRadius = 0.15f;
constexpr float kGrenadeMass = 0.4f;
constexpr float kReleaseAhead = 0.8f;
constexpr float kLift = 2.0f;

}  // namespace

void GrenadeThrower::Describe(engine::TypeBuilder<GrenadeThrower>& type) {
  type.Name("GrenadeThrower")
      .Field("throwSpeed", &GrenadeThrower::throwSpeed)
      .Field("detonationDelay", &GrenadeThrower::detonationDelay)
      .Field("blastRadius", &GrenadeThrower::blastRadius)
      .Field("blastDamage", &GrenadeThrower::blastDamage)
      .Field("mainCamTransform", &GrenadeThrower::mainCamTransform)
      .Field("grenadeLook", &GrenadeThrower::grenadeLook)
      .Field("blastLook", &GrenadeThrower::blastLook)
      .Field("thrown", &GrenadeThrower::thrown);
}

engine::Object* GrenadeThrower::Throw() {
  engine::Engine& engine = GetEngine();
  engine::KeyValueStore& store = engine.Get<engine::StoreModule>().Store();
  const std::int32_t stock = store.GetInt(game::keys::kGrenade);
  // The checks come before the stock is touched, so a throw with no camera or with game time
  // stopped costs nothing.
  if (stock < 1 || !mainCamTransform || engine.Time().TimeScale() <= 0.0f) {
    return nullptr;
  }
  store.SetInt(game::keys::kGrenade, stock - 1);
  if (auto* weapon = GetComponent<WeaponBehavior>()) {
    // Keeps the weapon's count equal to the store: a stock of 3 becomes 2 in both.
    weapon->ammo = stock - 1;
  }
  ++thrown;

  const engine::Transform& camera = mainCamTransform->GetTransform();
  engine::Object& grenade = engine.CreateObject("ThrownGrenade");
  grenade.GetTransform().SetPosition(camera.Position() + camera.Forward() * kReleaseAhead);
  grenade.AddComponent<engine::SphereCollider>().radius = kGrenadeRadius;
  auto& body = grenade.AddComponent<engine::Rigidbody>();
  body.mass = kGrenadeMass;
  // The lift is along world up, whatever the view's pitch: a level throw at 9 m/s leaves with 9
  // ahead and 2 up.
  body.SetVelocity(camera.Forward() * throwSpeed + glm::vec3(0.0f, kLift, 0.0f));
  auto& explosive = grenade.AddComponent<Explosive>();
  // Set before the explosive's first frame, when its Start begins the countdown with this delay.
  explosive.detonationDelay = detonationDelay;
  explosive.blastRadius = blastRadius;
  explosive.blastDamage = blastDamage;
  explosive.blastLook = blastLook;
  if (grenadeLook) {
    engine.Instantiate(*grenadeLook, &grenade);
  }
  return &grenade;
}

}  // namespace kit
