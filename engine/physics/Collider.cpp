/*
 * Ties a collider's enable and disable callbacks to the physics world's Join and Leave, and finds
 * the body it belongs to by walking up the parents.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Object* at = &GetObject(); at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      // A disabled body is passed over, so an enabled one higher up can still claim the collider.
      if (body && body->IsActiveAndEnabled()) {
        return body;
      }
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (Physics* physics = GetEngine().Find<Physics>()) {
    physics->world_->Join(*this);
  } else {
    GetEngine().GetLog().Warning(Type().name + " on '" + GetObject().Path() +
                                 "' found no Physics module to join");
  }
}

void Collider::OnDisable() {
  // An empty slot means there is nothing to leave, as when Join was never reached.
  if (slot_.record) {
    GetEngine().Get<Physics>().world_->Leave(*this);
  }
}

}  // namespace engine
