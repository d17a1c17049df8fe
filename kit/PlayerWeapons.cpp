#include "kit/PlayerWeapons.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"
#include "game/StoreKeys.h"
#include "kit/GrenadeThrower.h"
#include "kit/LevelEnd.h"
#include "kit/PlayerInput.h"
#include "kit/WeaponBehavior.h"

namespace kit {
namespace {

engine::KeyValueStore& StoreOf(const engine::Component& component) {
  return component.GetEngine().Get<engine::StoreModule>().Store();
}

}  // namespace

void PlayerWeapons::Describe(engine::TypeBuilder<PlayerWeapons>& type) {
  type.Name("PlayerWeapons")
      .Field("weapons", &PlayerWeapons::weapons)
      .Field("current", &PlayerWeapons::current)
      .Operation("ToggleAutoFire", &PlayerWeapons::ToggleAutoFire);
}

void PlayerWeapons::Start() {
  ShowOnly(Select(current) ? current : -1);
  ApplyAutoFire(StoreOf(*this).GetInt(game::keys::kAutoFire) == 1);
}

bool PlayerWeapons::AutoFireOn() const {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(weapons.size()); ++i) {
    if (const WeaponBehavior* weapon = WeaponAt(i); weapon && !IsGrenadeWeapon(i)) {
      return weapon->istrueee;
    }
  }
  return false;
}

void PlayerWeapons::SetAutoFire(bool on) {
  ApplyAutoFire(on);
  StoreOf(*this).SetInt(game::keys::kAutoFire, on ? 1 : 0);
}

void PlayerWeapons::ApplyAutoFire(bool on) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(weapons.size()); ++i) {
    if (WeaponBehavior* weapon = WeaponAt(i); weapon && !IsGrenadeWeapon(i)) {
      weapon->AutoFire(on);
    }
  }
}

void PlayerWeapons::ToggleAutoFire() {
  if (LevelEnd::HearsPlayer()) {
    SetAutoFire(!AutoFireOn());
  }
}

WeaponBehavior* PlayerWeapons::WeaponAt(std::int32_t index) const {
  // An index out of range, an unset entry and an object without the component all give null, so
  // callers may pass -1 for empty hands.
  if (index < 0 || index >= static_cast<std::int32_t>(weapons.size()) || !weapons[index]) {
    return nullptr;
  }
  return weapons[index]->GetComponent<WeaponBehavior>();
}

bool PlayerWeapons::IsGrenadeWeapon(std::int32_t index) const {
  const WeaponBehavior* weapon = WeaponAt(index);
  return weapon && weapon->GetComponent<GrenadeThrower>();
}

std::string PlayerWeapons::WhyNotSelectable(std::int32_t index) const {
  const WeaponBehavior* weapon = WeaponAt(index);
  if (!weapon) {
    return "there is no such weapon";
  }
  if (IsGrenadeWeapon(index)) {
    // Grenades go by stock alone; `haveWeapon` is not asked.
    return weapon->ammo >= 1 ? std::string() : "no grenades in stock";
  }
  return weapon->haveWeapon ? std::string() : "the weapon is not owned (buy it in the shop)";
}

bool PlayerWeapons::Select(std::int32_t index) {
  if (!WhyNotSelectable(index).empty()) {
    return false;
  }
  current = index;
  ShowOnly(index);
  return true;
}

WeaponBehavior* PlayerWeapons::Current() const { return WeaponAt(current); }

bool PlayerWeapons::ThrowGrenade() {
  // Uses the first grenade weapon in the list, whatever is in hand.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(weapons.size()); ++i) {
    if (IsGrenadeWeapon(i)) {
      return WeaponAt(i)->GetComponent<GrenadeThrower>()->Throw() != nullptr;
    }
  }
  return false;
}

void PlayerWeapons::ShowOnly(std::int32_t index) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(weapons.size()); ++i) {
    if (weapons[i]) {
      weapons[i]->SetActive(i == index);
    }
  }
}

void PlayerWeapons::Step(std::int32_t direction) {
  const auto count = static_cast<std::int32_t>(weapons.size());
  for (std::int32_t tried = 1; tried <= count; ++tried) {
    // Wraps both ways past weapons that cannot be selected: with 5 weapons, one back from 0 is (-1
    // + 5) % 5 = 4. The last try is the current weapon itself.
    const std::int32_t at = ((current + direction * tried) % count + count) % count;
    if (Select(at)) {
      return;
    }
  }
}

void PlayerWeapons::Update() {
  PlayerInput* input = GetComponent<PlayerInput>();
  if (!input || weapons.empty()) {
    return;
  }
  input->DropUnlessHeard();
  if (input->TakeAutoFire()) {
    SetAutoFire(!AutoFireOn());
  }
  if (const std::int32_t slot = input->TakeWeaponSelection(); slot >= 0) {
    Select(slot);
  }
  const std::int32_t change = input->TakeWeaponChange();
  for (std::int32_t step = 0; step < std::abs(change); ++step) {
    Step(change > 0 ? 1 : -1);
  }
  if (input->TakeGrenade()) {
    ThrowGrenade();
  }
  // The grenade weapon in hand throws on each pull of the trigger.
  const bool pulled = input->fire && !grenadeTriggerHeld_;
  grenadeTriggerHeld_ = input->fire;
  if (pulled && IsGrenadeWeapon(current)) {
    ThrowGrenade();
  }
  // Out of grenades with the grenade weapon in hand: empty hands.
  if (IsGrenadeWeapon(current) && !WhyNotSelectable(current).empty()) {
    current = -1;
    ShowOnly(-1);
  }
}

}  // namespace kit
