#include "kit/WeaponBehavior.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AnimalTarget.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

// Shots leave from inside the player: its own layer is never hit.
engine::LayerMask ShotLayers(const engine::Object& weapon) {
  // The weapon may sit several objects below the player, on another layer, so the layer to leave
  // out is that of the topmost parent.
  const engine::Object* root = &weapon;
  while (root->Parent()) {
    root = root->Parent();
  }
  return engine::kDefaultRaycastLayers & ~(1u << root->Layer());
}

}  // namespace

void WeaponBehavior::Describe(engine::TypeBuilder<WeaponBehavior>& type) {
  type.Name("WeaponBehavior")
      .Field("haveWeapon", &WeaponBehavior::haveWeapon)
      .Field("ammo", &WeaponBehavior::ammo)
      .Field("istrueee", &WeaponBehavior::istrueee)
      .Field("mainCamTransform", &WeaponBehavior::mainCamTransform)
      .Field("range", &WeaponBehavior::range)
      .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .Field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .Field("fireRate", &WeaponBehavior::fireRate)
      .Field("reloadTime", &WeaponBehavior::reloadTime)
      .Field("automatic", &WeaponBehavior::automatic)
      .Field("canZoom", &WeaponBehavior::canZoom)
      .Field("zoomed", &WeaponBehavior::zoomed)
      .Field("shotsFired", &WeaponBehavior::shotsFired)
      .Operation("AutoFire", &WeaponBehavior::AutoFire)
      .Operation("Reload", &WeaponBehavior::Reload);
}

bool WeaponBehavior::Fire() {
  engine::Engine& engine = GetEngine();
  // Nothing fires behind a pause or an end panel.
  if (!haveWeapon || reloading_ || !mainCamTransform || engine.Time().TimeScale() <= 0.0f ||
      engine.Time().Now() < nextShot_) {
    return false;
  }
  // An empty magazine spends the pull on starting a reload: no shot is counted and the fire rate
  // clock is untouched.
  if (bulletsLeft <= 0) {
    Reload();
    return false;
  }
  --bulletsLeft;
  ++shotsFired;
  // With a rate of 0.25, a shot at 10.0 s allows the next from 10.25 s on, so Fire may be called
  // in every frame while the trigger is held.
  nextShot_ = engine.Time().Now() + fireRate;
  const engine::Transform& camera = mainCamTransform->GetTransform();
  const auto hit =
      engine.Get<engine::Physics>().Raycast(camera.Position(), camera.Forward(), range,
                                            ShotLayers(GetObject()), engine::TriggerQuery::Ignore);
  if (hit) {
    ApplyWeaponHit(*hit->collider);
  }
  return true;
}

void WeaponBehavior::Reload() {
  if (reloading_ || bulletsLeft >= bulletsPerClip || ammo <= 0 ||
      !GetObject().ActiveInHierarchy()) {
    return;
  }
  reloading_ = true;
  StartRoutine(ReloadRoutine());
}

engine::Routine WeaponBehavior::ReloadRoutine() {
  co_await engine::Seconds(reloadTime);
  // Worked out after the wait, from the counts as they are then. With 5 of 12 rounds left and 4 in
  // reserve, min(7, 4) moves 4, leaving 9 and 0.
  const std::int32_t moved = std::min(bulletsPerClip - bulletsLeft, ammo);
  bulletsLeft += moved;
  ammo -= moved;
  reloading_ = false;
}

void WeaponBehavior::OnDisable() {
  // Left set, this flag would make Fire and Reload refuse from then on, as nothing else clears it
  // once the routine is cut short. Rounds move only after the wait, so there are none to give
  // back.
  reloading_ = false;
  zoomed = false;
}

void WeaponBehavior::Update() {
  if (istrueee) {
    AutoFireStep();
  }
  PlayerInput* input = GetObject().GetComponentInParent<PlayerInput>();
  if (!input) {
    return;
  }
  input->DropUnlessHeard();
  const bool pulled = input->fire && (automatic || !triggerWasHeld_);
  triggerWasHeld_ = input->fire;
  if (pulled) {
    Fire();
  }
  if (input->TakeReload()) {
    Reload();
  }
  zoomed = canZoom && input->zoom;
}

void WeaponBehavior::AutoFireStep() {
  if (!mainCamTransform) {
    return;
  }
  engine::Engine& engine = GetEngine();
  const engine::Transform& camera = mainCamTransform->GetTransform();
  const auto hit = engine.Get<engine::Physics>().Raycast(camera.Position(), camera.Forward(), range,
                                                         ShotLayers(GetObject()));
  if (!hit) {
    return;
  }
  // A collider riding a body counts as the body's object.
  const engine::Rigidbody* body = hit->collider->AttachedRigidbody();
  const engine::Object& object = body ? body->GetObject() : hit->collider->GetObject();
  engine.GetLog().Info(std::to_string(object.Layer()));
  // Aiming at an animal only asks for a shot; Fire may still refuse it.
  if (object.Layer() == engine.Layers().NameToLayer("Animal")) {
    Fire();
  }
}

}  // namespace kit
