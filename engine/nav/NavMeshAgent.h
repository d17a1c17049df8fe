#pragma once
/// An animal's legs: a component that walks its object over the navigation mesh to a
/// destination, steering around obstacles and other agents (DetourCrowd underneath).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMesh;

/// Needs the engine's NavMesh module. Its enabled flag is the component's own (SetEnabled).
/// While enabled on an active object it is in the crowd: the module sets its object's position
/// (on the terrain) and, with updateRotation, its heading every navigation phase. It joins at
/// its transform; off the mesh it is set down on the nearest mesh point within reach, or stays
/// where it is and logs one line. Field changes apply in the next phase. Disabled or switched
/// off, it leaves the crowd and forgets its destination.
class NavMeshAgent : public Behaviour<NavMeshAgent> {
 public:
  /// Top speed, metres per second, >= 0.
  float speed = 3.5f;
  /// Metres per second squared, >= 0: how fast it speeds up, slows down and turns its velocity.
  float acceleration = 8.0f;
  /// Degrees per second, >= 0: how fast the object turns to face where it goes.
  float angularSpeed = 120.0f;
  /// Metres, >= 0: it halts this close to the destination (path distance); below
  /// NavMesh::kArrivalTolerance it is set down on the destination itself.
  float stoppingDistance = 0.0f;
  /// Turn the object toward the direction of travel.
  bool updateRotation = true;
  /// Holds the agent: it slows to a stop and keeps its destination for when it is cleared.
  bool isStopped = false;

  static void Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Name("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped);
  }

  /// Sends the agent to `point` (world metres); the path is planned in the next navigation
  /// phase, toward the nearest mesh point within reach. With no mesh there it stands.
  void SetDestination(glm::vec3 point);
  /// The point last given to SetDestination (the object's position when none was given).
  glm::vec3 Destination() const;
  /// Metres per second, world space; zero while off the crowd or stopped at the destination.
  glm::vec3 Velocity() const;
  /// Sets the velocity at once (zero halts it on the spot); steering picks up from there.
  void SetVelocity(glm::vec3 velocity);
  /// Metres along the path to the destination, 0 when there (or none was given), infinity while
  /// no way there is known. Until the path is planned, the straight-line distance.
  float RemainingDistance() const { return state_.remaining; }
  /// Puts the agent on the mesh point nearest `point` at once, keeping its destination.
  /// False (and nothing changes) when disabled or when no mesh lies within reach.
  bool Warp(glm::vec3 point);
  /// True while it is in the crowd, placed on the mesh.
  bool IsOnNavMesh() const;

  /// Joins the module's agent list (the crowd itself in the next navigation phase).
  void OnEnable() override;
  /// Leaves the crowd and forgets the destination.
  void OnDisable() override;

 private:
  friend class NavMesh;

  // Run-time state belongs to this instance: a copy made by Instantiate starts fresh.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;

    NavMesh* mesh = nullptr;  // set while registered (OnEnable to OnDisable)
    std::int32_t slot = -1;   // index into the module's agent list
    glm::vec3 destination{0.0f};
    bool hasDestination = false;
    bool destinationChanged = false;
    float remaining = 0.0f;
  };

  State state_;
};

}  // namespace engine
