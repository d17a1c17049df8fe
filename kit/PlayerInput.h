#pragma once
/// The one input of the player: whatever moves the player (touch sticks and buttons, keyboard
/// and mouse, a gamepad, a script) writes here, and the motor and the weapons read only this.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace kit {

/// Held controls are fields that stay as set until changed; presses and look turns gather
/// until the reader takes them, once.
class PlayerInput : public engine::Behaviour<PlayerInput> {
 public:
  /// Walk sideways (right +) and ahead (forward +), each -1 to 1; longer vectors count as 1.
  float moveX = 0.0f;
  float moveY = 0.0f;
  /// Held controls.
  bool run = false;
  bool crouch = false;
  /// The trigger is held: automatic weapons keep firing at their rate.
  bool fire = false;
  /// Aim through the scope (weapons that have one).
  bool zoom = false;

  static void Describe(engine::TypeBuilder<PlayerInput>& type);

  /// Turns the view by `degrees`: x to the right, y up.
  void Look(glm::vec2 degrees) { look_ += degrees; }
  void PressJump() { jump_ = true; }
  void PressReload() { reload_ = true; }
  void PressGrenade() { grenade_ = true; }
  /// Asks for the next (+1) or previous (-1) owned weapon; steps gather (two wheel notches
  /// move two weapons on).
  void ChangeWeapon(std::int32_t step) { weaponStep_ += step; }
  /// Asks for the weapon at `slot` of the player's weapons (0 = the first), if owned.
  void SelectWeapon(std::int32_t slot) { weaponSlot_ = slot; }
  /// Asks to use a health pack.
  void PressHealthPack() { healthPack_ = true; }

  /// The view turn gathered since the last take, degrees.
  glm::vec2 TakeLook();
  bool TakeJump() { return Take(jump_); }
  bool TakeReload() { return Take(reload_); }
  bool TakeGrenade() { return Take(grenade_); }
  std::int32_t TakeWeaponChange();
  /// The slot asked for since the last take (the latest), or -1.
  std::int32_t TakeWeaponSelection();
  bool TakeHealthPack() { return Take(healthPack_); }
  /// Toggles auto-fire.
  void PressAutoFire() { autoFire_ = true; }
  bool TakeAutoFire() { return Take(autoFire_); }

  /// While the hunt does not hear the player (the level is over, a panel or an advert is up;
  /// see LevelEnd::HearsPlayer), lets go of every held control and drops what was pressed or
  /// turned. Each reader calls it before it reads, so nothing reaches the hunt then.
  void DropUnlessHeard();

 private:
  static bool Take(bool& pressed) {
    const bool was = pressed;
    pressed = false;
    return was;
  }

  glm::vec2 look_{0.0f};
  bool jump_ = false;
  bool reload_ = false;
  bool grenade_ = false;
  bool healthPack_ = false;
  bool autoFire_ = false;
  std::int32_t weaponStep_ = 0;
  std::int32_t weaponSlot_ = -1;
};

}  // namespace kit
