#pragma once
/// The off-hand grenade: each throw spends one stored grenade and sends a live grenade, a real
/// physics body, along the view; it explodes after its detonation delay.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

/// Sits on the grenade weapon's object, beside its WeaponBehavior. Works while that object is
/// switched off too: the throw is off-hand, whatever weapon is in the player's hands.
class GrenadeThrower : public engine::Behaviour<GrenadeThrower> {
 public:
  /// Metres per second along the view (a little lift is added).
  float throwSpeed = 9.0f;
  /// The thrown grenade's settings (see Explosive).
  float detonationDelay = 3.0f;
  float blastRadius = 8.0f;
  float blastDamage = 100.0f;
  /// Where throws leave from and along what they fly: the player's camera.
  engine::Ref<engine::Object> mainCamTransform;
  /// How a thrown grenade looks: a template copied onto each one (none: unseen).
  engine::Ref<engine::Object> grenadeLook;
  /// How its blast looks: a template copied where it goes off (see Explosive::blastLook).
  engine::Ref<engine::Object> blastLook;
  /// Grenades thrown in all.
  std::int32_t thrown = 0;

  static void Describe(engine::TypeBuilder<GrenadeThrower>& type);

  /// Throws one grenade if the store holds one (the stored "grenade" drops by 1, never below 0).
  /// Returns the live grenade, or null when there was none to throw.
  engine::Object* Throw();
};

}  // namespace kit
