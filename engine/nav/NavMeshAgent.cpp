/*
 * Connects the component to the navigation module: enabling registers it, disabling unregisters
 * it, and velocity, warp and mesh queries pass through state_.mesh. That pointer is set just while
 * registered, so the calls that use it answer zero or false, or do nothing, at other times.
 */
#include "engine/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  NavMesh* mesh = GetEngine().Find<NavMesh>();
  if (!mesh) {
    AssertionFailed("NavMeshAgent on '" + GetObject().Path() + "' needs the NavMesh module");
    return;
  }
  state_.mesh = mesh;
  mesh->Register(*this);
}

void NavMeshAgent::OnDisable() {
  // Null when OnEnable found no module, and then there is nothing to unregister.
  if (state_.mesh) {
    state_.mesh->Unregister(*this);
    state_.mesh = nullptr;
  }
  state_.hasDestination = false;
  state_.destinationChanged = false;
  state_.remaining = 0.0f;
}

void NavMeshAgent::SetDestination(glm::vec3 point) {
  state_.destination = point;
  state_.hasDestination = true;
  // Only raises a flag: the module's Sync reads it and plans, so several calls before one phase
  // cost a single search.
  state_.destinationChanged = true;
  // Until the path is planned, the straight line: never reads as "arrived" too early.
  state_.remaining = glm::distance(GetTransform().Position(), point);
}

glm::vec3 NavMeshAgent::Destination() const {
  return state_.hasDestination ? state_.destination : GetTransform().Position();
}

glm::vec3 NavMeshAgent::Velocity() const {
  return state_.mesh ? state_.mesh->AgentVelocity(*this) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(glm::vec3 velocity) {
  if (state_.mesh) {
    state_.mesh->SetAgentVelocity(*this, velocity);
  }
}

bool NavMeshAgent::Warp(glm::vec3 point) {
  return state_.mesh ? state_.mesh->WarpAgent(*this, point) : false;
}

bool NavMeshAgent::IsOnNavMesh() const { return state_.mesh && state_.mesh->AgentOnMesh(*this); }

}  // namespace engine
