#pragma once
/// An entity's switchboard: the channels through which its components (and other entities)
/// meet. It has no behaviour of its own.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "survival/events/Attempt.h"
#include "survival/events/HealthEventData.h"
#include "survival/events/Message.h"
#include "survival/events/Value.h"

namespace Thornvale {

/// The hub of any damageable entity, on its root object.
class EntityEventHandler : public engine::Behaviour<EntityEventHandler> {
 public:
  EntityEventHandler() = default;
  /// A copy (Instantiate) gets fresh channels: listeners and tryers belong to the original.
  EntityEventHandler(const EntityEventHandler& other) : Behaviour(other) {}

  static void Describe(engine::TypeBuilder<EntityEventHandler>& type) {
    type.Name("EntityEventHandler");
  }

  Value<float> Health{100.0f};
  Attempt<HealthEventData> ChangeHealth;
  Value<bool> IsGrounded{true};
  Value<glm::vec3> Velocity{glm::vec3(0.0f)};
  /// Carries the speed at which the entity touched the ground.
  Message<float> Land;
  Message<> Death;
  Message<> Respawn;
};

}  // namespace Thornvale
