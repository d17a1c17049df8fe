#include "kit/PlayerInput.h"

#include "kit/LevelEnd.h"

namespace kit {

void PlayerInput::Describe(engine::TypeBuilder<PlayerInput>& type) {
  type.Name("PlayerInput")
      .Field("moveX", &PlayerInput::moveX)
      .Field("moveY", &PlayerInput::moveY)
      .Field("run", &PlayerInput::run)
      .Field("crouch", &PlayerInput::crouch)
      .Field("fire", &PlayerInput::fire)
      .Field("zoom", &PlayerInput::zoom)
      .Operation("PressJump", &PlayerInput::PressJump)
      .Operation("PressReload", &PlayerInput::PressReload)
      .Operation("PressGrenade", &PlayerInput::PressGrenade)
      .Operation("ChangeWeapon", &PlayerInput::ChangeWeapon)
      .Operation("SelectWeapon", &PlayerInput::SelectWeapon)
      .Operation("PressHealthPack", &PlayerInput::PressHealthPack)
      .Operation("PressAutoFire", &PlayerInput::PressAutoFire);
}

void PlayerInput::DropUnlessHeard() {
  if (LevelEnd::HearsPlayer()) {
    return;
  }
  moveX = 0.0f;
  moveY = 0.0f;
  run = false;
  crouch = false;
  fire = false;
  zoom = false;
  look_ = glm::vec2(0.0f);
  jump_ = false;
  reload_ = false;
  grenade_ = false;
  healthPack_ = false;
  autoFire_ = false;
  weaponStep_ = 0;
  weaponSlot_ = -1;
}

glm::vec2 PlayerInput::TakeLook() {
  const glm::vec2 taken = look_;
  look_ = glm::vec2(0.0f);
  return taken;
}

std::int32_t PlayerInput::TakeWeaponChange() {
  const std::int32_t taken = weaponStep_;
  weaponStep_ = 0;
  return taken;
}

std::int32_t PlayerInput::TakeWeaponSelection() {
  const std::int32_t taken = weaponSlot_;
  // Slot 0 is the first weapon, so the empty value has to be -1.
  weaponSlot_ = -1;
  return taken;
}

}  // namespace kit
