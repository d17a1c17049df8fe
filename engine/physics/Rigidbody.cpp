/*
 * Forwards a body's velocity and its enabling and disabling to the physics world, looked up in the
 * engine on each call. With no Physics there, velocity reads as zero and the other calls do
 * nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

glm::vec3 Rigidbody::Velocity() const {
  const Physics* physics = GetEngine().Find<Physics>();
  return physics ? physics->world_->VelocityOf(*this) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (Physics* physics = GetEngine().Find<Physics>()) {
    physics->world_->SetVelocityOf(*this, velocity);
  }
}

void Rigidbody::OnEnable() {
  if (Physics* physics = GetEngine().Find<Physics>()) {
    physics->world_->BodyEnabled(*this);
  }
}

void Rigidbody::OnDisable() {
  if (Physics* physics = GetEngine().Find<Physics>()) {
    physics->world_->BodyDisabled(*this);
  }
}

}  // namespace engine
