#pragma once
/// A request to change an entity's health: negative deltas are damage, positive ones healing.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Thornvale {

class EntityEventHandler;

struct HealthEventData {
  /// Requested change of health; may be rewritten after construction.
  float Delta = 0.0f;
  /// The entity that caused it, or null.
  engine::Ref<EntityEventHandler> Damager;
  /// World point of the hit; (0, 0, 0) means there is none.
  glm::vec3 HitPoint{0.0f};
  /// Direction of the hit; (0, 0, 0) when none.
  glm::vec3 HitDirection{0.0f};
  /// Strength of the hit's push; 0 when none.
  float HitImpulse = 0.0f;
  /// The part of the body that was hit, or null.
  engine::Ref<engine::Collider> AffectedCollider;

  explicit HealthEventData(float delta, engine::Ref<EntityEventHandler> damager = nullptr,
                           glm::vec3 hitPoint = glm::vec3(0.0f),
                           glm::vec3 hitDirection = glm::vec3(0.0f), float hitImpulse = 0.0f)
      : Delta(delta),
        Damager(std::move(damager)),
        HitPoint(hitPoint),
        HitDirection(hitDirection),
        HitImpulse(hitImpulse) {}
};

}  // namespace Thornvale
