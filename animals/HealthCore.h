#pragma once
/// What every animal health class does: take the weapons' damage, make a patrolling animal
/// notice the shooter from far away, and at zero hit points run the death sequence (marker
/// off the map, the kill paid and counted, the body handed to the physics, the controller off,
/// the death animation, then the animator frozen or, for a spawner's animal, a replacement).

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AnimalTarget.h"

namespace animals {

class ControllerCore;

class HealthCore : public kit::AnimalTarget {
 public:
  /// Detection range a hit on a patrolling animal gives its controller, metres.
  static constexpr float kAlertedChaseDistance = 50.0f;
  /// Seconds of game time from a spawner animal's death to its replacement and removal.
  static constexpr float kReplacementDelay = 5.0f;

  /// Remaining hit points; at 0 or below the animal dies.
  float health = 100.0f;

  static void Describe(engine::TypeBuilder<HealthCore>& type);

  bool IsDead() const { return isDead; }
  /// The kind as the levels name it ("Boar").
  virtual std::string_view KindName() const = 0;

  /// Finds the animator, agent, box collider and body on the same object.
  void Start() override;
  /// Takes `damage` hit points; ignored once dead.
  void ApplyDamage(float damage) override;
  /// The death sequence.
  void Die();

 protected:
  HealthCore() = default;
  HealthCore(const HealthCore&) = default;

  /// The controller of the paired class on this very animal.
  virtual ControllerCore* OwnController() const = 0;
  /// Seconds from death until the animator freezes.
  virtual float FreezeDelay() const = 0;
  /// The animator goes off before anything else at death.
  virtual bool AnimatorOffFirst() const = 0;
  /// The animal belongs to its kind's wave spawner: not a counted kill, replaced after death.
  virtual bool IsSpawnerAnimal() const { return false; }
  /// Asks the kind's spawner for a replacement.
  virtual void RequestReplacement() {}

 private:
  engine::Routine StopAnim();
  engine::Routine GenerateEnemy();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> navAgent;
  bool isDead = false;
  engine::Ref<engine::BoxCollider> boxColl;
  engine::Ref<engine::Rigidbody> rb;
};

}  // namespace animals
