#pragma once
/// What every animal controller does: patrol between random points of the navigation mesh,
/// chase the player once within detection range, and stand and strike at a fixed period once
/// within reach. Each controller class (AnimalController) adds its own state enumeration and
/// class-wide slot.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace animals {

/// The values every controller's state enumeration has.
enum class AnimalState : std::int32_t { PATROL = 0, CHASE = 1, ATTACK = 2 };

class ControllerCore : public engine::Component {
 public:
  /// The animator and navigation agent on the same object, found at creation.
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> navAgent;
  /// Agent speed while patrolling and while chasing, metres per second.
  float walkSpeed = 0.5f;
  float runSpeed = 4.0f;
  /// Detection range while patrolling, give-up range while chasing, metres; a hit raises it.
  float chase_Distance = 10.0f;
  /// Reach: a chase turns into an attack at this distance or closer.
  float attack_Distance = 1.8f;
  /// An attack turns back into a chase only beyond attack_Distance plus this.
  float chase_After_Attack_Distance = 2.0f;
  /// Radius range of a new patrol destination, metres.
  float patrol_Radius_Minimum = 20.0f;
  float patrol_Radius_max = 60.0f;
  /// Seconds between two new patrol destinations.
  float patrol_for_this_time = 15.0f;
  /// Seconds between two strikes.
  float wait_before_attack = 3.0f;
  /// Switched on and off by the attack animation; carries the contact damage.
  engine::Ref<engine::Object> AttackPoint;
  /// Strikes begun: each one winds up (its attack clip's first part) until the attack point
  /// switches on.
  std::int32_t strikesStarted = 0;

  static void Describe(engine::TypeBuilder<ControllerCore>& type);

  /// The current state, whatever the class's own enumeration.
  AnimalState State() const { return GetState(); }
  /// Between a strike's start and its attack point switching on: the time to get away.
  bool WindingUp() const { return windingUp_; }
  /// The player the animal hunts, found once at creation (null: the animal stays idle).
  engine::Object* Target() const { return Target_.Get(); }

  /// Looks up the animator, the agent and the player.
  void Awake() override;
  /// Starts patrolling, with both timers full.
  void Start() override;
  /// The steps of the current state; a change of state is acted on in the same frame.
  void Update() override;

  void Patrolll();
  void Chasee();
  void Attack();
  void SetNewRandomDestination();
  /// Attack animation events: the strike's damage window and the player's pain.
  void TurnOnAttackPoint();
  void TurnOffAttackPoint();

 protected:
  ControllerCore() = default;
  ControllerCore(const ControllerCore&) = default;

  virtual AnimalState GetState() const = 0;
  virtual void SetState(AnimalState state) = 0;

 private:
  float DistanceToTarget() const;
  void RestoreChaseDistance();

  float current_Chase_Distance = 0.0f;
  float patrol_Timer = 0.0f;
  float attack_Timer = 0.0f;
  bool windingUp_ = false;
  engine::Ref<engine::Object> Target_;
};

}  // namespace animals
