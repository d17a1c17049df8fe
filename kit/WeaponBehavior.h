#pragma once
/// One of the player's weapons: owned or not, its reserve ammunition (the grenade stock for the
/// grenade weapon), the auto-fire switch and the ray it fires along.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

class WeaponBehavior : public engine::Behaviour<WeaponBehavior> {
 public:
  /// The player owns this weapon and can select it (set for weapons bought in the shop).
  bool haveWeapon = false;
  /// Ammunition in reserve; for the grenade weapon, the grenades in stock.
  std::int32_t ammo = 0;
  /// Auto-fire: fire whenever the crosshair ray rests on an animal.
  bool istrueee = false;
  /// The player's camera: origin and direction of the auto-fire ray.
  engine::Ref<engine::Object> mainCamTransform;
  /// Length of the auto-fire ray, metres.
  float range = 100.0f;

  static void Describe(engine::TypeBuilder<WeaponBehavior>& type) {
    type.Name("WeaponBehavior")
        .Field("haveWeapon", &WeaponBehavior::haveWeapon)
        .Field("ammo", &WeaponBehavior::ammo)
        .Field("istrueee", &WeaponBehavior::istrueee)
        .Field("mainCamTransform", &WeaponBehavior::mainCamTransform)
        .Field("range", &WeaponBehavior::range);
  }
};

}  // namespace kit
