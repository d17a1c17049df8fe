#include "game/sounds/WeaponSounds.h"

#include "engine/core/Object.h"
#include "game/GameManager.h"
#include "kit/PlayerInput.h"
#include "kit/WeaponBehavior.h"

namespace game {

void WeaponSounds::Describe(engine::TypeBuilder<WeaponSounds>& type) {
  type.Name("WeaponSounds").Field("source", &WeaponSounds::source);
}

void WeaponSounds::Update() {
  const auto* gun = GetComponent<kit::WeaponBehavior>();
  if (!gun || !source) {
    return;
  }
  if (gun->Reloading() && !wasReloading_) {
    source->PlayOneShot(kReload);
  }
  wasReloading_ = gun->Reloading();

  const auto* input = GetObject().GetComponentInParent<kit::PlayerInput>();
  const GameManager* manager = GameManager::instance.Get();
  const bool held = input && input->fire && (!manager || manager->PlayIsLive());
  if (held && !triggerWasHeld_ && gun->bulletsLeft <= 0 && !gun->Reloading()) {
    source->PlayOneShot(kEmptyClick);
  }
  triggerWasHeld_ = held;
}

void WeaponSounds::OnDisable() {
  wasReloading_ = false;
  triggerWasHeld_ = false;
}

}  // namespace game
