#pragma once
/// One of the player's guns: owned or not, a magazine fed from the reserve, a fire rate and a
/// range, the auto-fire switch, and a scope for the sniper rifle. A shot is a physics ray from
/// the camera; an animal it hits takes the weapon-hit damage. For the grenade weapon only
/// `haveWeapon` and `ammo` (the grenades in stock) apply; GrenadeThrower throws them.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kit {

/// Reads the player's PlayerInput (on an object above it) while its object is active: the
/// selected weapon's object is the only one switched on.
class WeaponBehavior : public engine::Behaviour<WeaponBehavior> {
 public:
  /// The player owns this weapon and can select it (set for weapons bought in the shop).
  bool haveWeapon = false;
  /// Ammunition in reserve; for the grenade weapon, the grenades in stock.
  std::int32_t ammo = 0;
  /// Auto-fire: fire whenever the crosshair ray rests on an animal.
  bool istrueee = false;
  /// The player's camera: origin and direction of every shot and of the auto-fire ray.
  engine::Ref<engine::Object> mainCamTransform;
  /// Length of a shot and of the auto-fire ray, metres.
  float range = 100.0f;
  /// Rounds a full magazine holds, and the rounds in it now.
  std::int32_t bulletsPerClip = 12;
  std::int32_t bulletsLeft = 12;
  /// Seconds of game time between two shots.
  float fireRate = 0.25f;
  /// Seconds of game time a reload takes.
  float reloadTime = 1.5f;
  /// Keeps firing while the trigger is held; otherwise one shot per pull.
  bool automatic = false;
  /// Has a scope; `zoomed` while the player aims through it.
  bool canZoom = false;
  bool zoomed = false;
  /// Shots fired in all, hits or not.
  std::int32_t shotsFired = 0;

  static void Describe(engine::TypeBuilder<WeaponBehavior>& type);

  /// The auto-fire toggle of the gameplay screen.
  void AutoFire(bool on) { istrueee = on; }
  /// Pulls the trigger once: a shot if the weapon is owned, not reloading, past its fire rate
  /// and loaded (an empty magazine starts a reload instead). True when a shot was fired.
  bool Fire();
  /// Starts a reload when the magazine is not full and the reserve holds rounds.
  void Reload();
  bool Reloading() const { return reloading_; }

  /// Auto-fire, then the player's trigger, reload and scope.
  void Update() override;
  /// A reload cut short by switching weapons is lost.
  void OnDisable() override;

 private:
  engine::Routine ReloadRoutine();
  void AutoFireStep();

  bool reloading_ = false;
  bool triggerWasHeld_ = false;
  double nextShot_ = 0.0;
};

}  // namespace kit
