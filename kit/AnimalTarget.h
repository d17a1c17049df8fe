#pragma once
/// What the weapons need of the animals: a health component that takes damage, known by the
/// weapon tag of its class and its place in the order an explosion hurts the classes in.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace kit {

/// Implemented by every animal health class.
class AnimalTarget : public engine::Component {
 public:
  /// Takes `damage` hit points (> 0) from the animal.
  virtual void ApplyDamage(float damage) = 0;
  /// The collider tag that names this class ("Wolf2", "Boarenemy").
  virtual std::string_view WeaponTag() const = 0;
  /// Place of this class in the order an explosion deals its damage (0 first).
  virtual int BlastOrder() const = 0;
  /// Weapon hits on this class are logged as "Health Decreasing" (the elephants).
  virtual bool LogsWeaponHits() const = 0;

 protected:
  AnimalTarget() = default;
  AnimalTarget(const AnimalTarget&) = default;
};

/// Damage of one weapon hit on an animal, whatever the weapon.
inline constexpr float kWeaponHitDamage = 25.0f;

/// A shot hit `collider`: when its tag names an animal health class, the animal the collider
/// belongs to (the health component of that class on its object or the nearest one above)
/// takes kWeaponHitDamage. Untagged colliders and the ground deal no animal damage.
void ApplyWeaponHit(const engine::Collider& collider);

}  // namespace kit
