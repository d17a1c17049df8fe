#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "kit/AnimalTarget.h"

namespace kit {

// The hit acts on the animal whose collider was hit, not on whichever animal of the tag's class
// registered last: with a spawner's several animals of one class, a shot must not take another
// animal's hit points.
void ApplyWeaponHit(const engine::Collider& collider) {
  const engine::Object& hit = collider.GetObject();
  for (const engine::Object* at = &hit; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* animal = dynamic_cast<AnimalTarget*>(component.get());
      if (!animal || animal->WeaponTag() != hit.Tag()) {
        continue;
      }
      animal->ApplyDamage(kWeaponHitDamage);
      if (animal->LogsWeaponHits()) {
        hit.GetEngine().GetLog().Info("Health Decreasing");
      }
      return;
    }
  }
}

}  // namespace kit
