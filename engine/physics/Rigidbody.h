#pragma once
/// A body the physics world moves, or one that game code moves and the world follows.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {

/// Kinematic: follows its transform (set before each physics step), pushes dynamic bodies and
/// is never pushed. Dynamic: the simulation moves it through the first collider on its own
/// object and writes its transform after each step; colliders on other objects below it ride
/// along as kinematic shapes. Flag and mass changes take effect at the next physics step, so
/// switching `isKinematic` off hands the body to the simulation from its current pose.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  /// Smallest mass a dynamic body is given, kg.
  static constexpr float kMinMass = 0.001f;

  /// Kilograms, > 0 (smaller values count as kMinMass).
  float mass = 1.0f;
  bool isKinematic = false;
  /// Dynamic bodies fall under the world's gravity.
  bool useGravity = true;

  static void Describe(TypeBuilder<Rigidbody>& type) {
    type.Name("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity);
  }

  /// Linear velocity of a dynamic body in metres per second; zero while kinematic or out of the
  /// world.
  glm::vec3 Velocity() const;
  /// Sets a dynamic body's linear velocity, metres per second (a thrown grenade). A body that
  /// the simulation has not taken over yet starts with it; a kinematic one ignores it.
  void SetVelocity(glm::vec3 velocity);

  /// Colliders at and below this object move with the body from the next step or query.
  void OnEnable() override;
  /// Its colliders become static (or move with a body further up) at once.
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  detail::WorldSlot<detail::ColliderEntry> slot_;  // the collider that carries the body
  glm::vec3 startVelocity_{0.0f};  // for the step that hands the body to the simulation
};

}  // namespace engine
