#pragma once
/// The weapons in the player's hands: one selected at a time among those owned, changed by the
/// input's weapon change, the off-hand grenade throw, and the guns' auto-fire switch (stored).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

class WeaponBehavior;

/// On the player's object, beside its PlayerInput. `weapons` lists the weapon objects (each with
/// a WeaponBehavior); the one whose GrenadeThrower is set is the grenade weapon, owned while
/// grenades are in stock. Only the selected weapon's object is switched on.
class PlayerWeapons : public engine::Behaviour<PlayerWeapons> {
 public:
  std::vector<engine::Ref<engine::Object>> weapons;
  /// Index into `weapons` of the weapon in hand; -1 for empty hands.
  std::int32_t current = -1;

  static void Describe(engine::TypeBuilder<PlayerWeapons>& type);

  /// Why the weapon at `index` cannot be taken in hand now; empty when it can.
  std::string WhyNotSelectable(std::int32_t index) const;
  /// Takes the weapon at `index` in hand if it is owned. True when it is in hand.
  bool Select(std::int32_t index);
  /// The weapon in hand, or null.
  WeaponBehavior* Current() const;
  /// Throws one grenade off-hand (see GrenadeThrower::Throw). True when one was thrown.
  bool ThrowGrenade();
  /// Auto-fire of every gun: on or off, as last stored ("AutoFire" 0/1, off when absent).
  bool AutoFireOn() const;
  void SetAutoFire(bool on);
  /// The auto-fire control of the gameplay screen (and the T key): switches it over while the
  /// hunt is live.
  void ToggleAutoFire();

  /// The weapon `current` names in hand (empty hands when it cannot be), auto-fire as stored.
  void Start() override;
  /// Weapon changes and grenade throws from the input; firing the grenade weapon throws.
  void Update() override;

 private:
  WeaponBehavior* WeaponAt(std::int32_t index) const;
  bool IsGrenadeWeapon(std::int32_t index) const;
  void ShowOnly(std::int32_t index);
  void ApplyAutoFire(bool on);
  void Step(std::int32_t direction);
  bool grenadeTriggerHeld_ = false;
};

}  // namespace kit
