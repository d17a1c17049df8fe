#pragma once
/// The base of every collider: the shapes the physics world collides, queries and reports.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Heightfield.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderEntry;
class PhysicsWorld;

/// The physics world's record of a component; never copied with it (copies join on their own).
template <class Record>
struct WorldSlot {
  WorldSlot() = default;
  WorldSlot(const WorldSlot&) {}
  WorldSlot& operator=(const WorldSlot&) = delete;
  Record* record = nullptr;
};
}  // namespace detail

/// What a collider's shape is, in its object's frame before the object's scale.
struct ColliderShape {
  /// Which of the fields below apply.
  enum class Kind : std::uint8_t { Box, Sphere, Capsule, Terrain };
  Kind kind = Kind::Box;
  /// Box: half the size along each local axis, metres, > 0.
  glm::vec3 halfExtents{0.5f};
  /// Sphere and Capsule: radius, metres, > 0.
  float radius = 0.5f;
  /// Capsule: end to end along local Y, metres (at least 2 × radius is used).
  float height = 2.0f;
  /// Terrain: the ground grid (its corner sample sits at the object's position).
  std::shared_ptr<const Heightfield> heightfield;
};

/// A collider joins its engine's Physics world at the next physics step or query after it is
/// enabled on an active object, and leaves it when disabled, deactivated or destroyed. Without
/// an enabled Rigidbody on its object or above, it is static: placed where its object is when it
/// joins. Shape fields are read when it joins; `isTrigger` may change at any time.
class Collider : public Component {
 public:
  /// Reports overlaps to OnTriggerEnter instead of blocking. Queries see a change at once, the
  /// simulation at its next step.
  bool isTrigger = false;
  /// Centre of the shape in the object's local frame, metres (scaled with the object).
  glm::vec3 center{0.0f};

  /// The shape the physics world builds for this collider.
  virtual ColliderShape Shape() const = 0;
  /// The enabled Rigidbody on this object or the nearest one above it, or null.
  Rigidbody* AttachedRigidbody() const;

  /// Asks to join the Physics world (logged when the engine has no Physics module).
  void OnEnable() override;
  /// Leaves the Physics world at once.
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

  /// Declares the fields every collider shares; called first from each collider's Describe.
  template <class T>
  static TypeBuilder<T>& DescribeCollider(TypeBuilder<T>& type) {
    return type.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<glm::vec3>("center", &T::center);
  }

 private:
  friend class detail::PhysicsWorld;
  detail::WorldSlot<detail::ColliderEntry> slot_;
};

}  // namespace engine
