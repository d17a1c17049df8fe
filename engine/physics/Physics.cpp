/*
 * Forwards the module's calls to the PhysicsWorld it owns, which holds the simulation, the layer
 * matrix and the leftover frame time.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameTime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Physics::Physics(Engine& engine) : world_(std::make_unique<detail::PhysicsWorld>(engine)) {}

// Defined here, where PhysicsWorld is a complete type, because unique_ptr needs that to delete it.
Physics::~Physics() = default;

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           LayerMask layerMask, TriggerQuery triggers) {
  return world_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, LayerMask layerMask,
                                            TriggerQuery triggers) {
  return world_->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, LayerMask layerMask,
                                              TriggerQuery triggers) {
  return world_->OverlapSphere(centre, radius, layerMask, triggers);
}

const LayerCollisionMatrix& Physics::LayerCollisions() const { return world_->LayerCollisions(); }

void Physics::SetLayerCollisions(const LayerCollisionMatrix& layers) {
  world_->SetLayerCollisions(layers);
}

// The phase is left unnamed since Phases() asks for Phase::Physics alone. The frame time may be
// shorter or longer than a step; Advance carries the remainder over.
void Physics::RunPhase(Phase, const GameTime& time) { world_->Advance(time.DeltaTime()); }

}  // namespace engine
