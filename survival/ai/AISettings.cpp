/*
 * Turns an action's movement requests into destination, speed and animation changes, and rebuilds
 * the target list on each detection. MoveTo records the gait in m_MovementState, and
 * ReachedDestination reads it back to know which animation to end.
 */
#include "survival/ai/AISettings.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "survival/events/GameController.h"

namespace Thornvale::AI {

void EntityMovement::MoveTo(glm::vec3 position, bool fastMove, const EntityAnimation& animation) {
  if (m_Agent) {
    m_Agent->SetDestination(position);
  }
  m_CurrentDestination = position;
  // Without a "Run" parameter a fast move falls through to walking, provided "Walk" exists.
  if (fastMove && animation.HasParameter("Run")) {
    if (m_Agent) {
      m_Agent->speed = m_RunSpeed;
    }
    animation.ToggleBool("Run", true);
    m_MovementState = ET::AIMovementState::Running;
  } else if (animation.HasParameter("Walk")) {
    if (m_Agent) {
      m_Agent->speed = m_WalkSpeed;
    }
    animation.ToggleBool("Walk", true);
    m_MovementState = ET::AIMovementState::Walking;
  }
}

bool EntityMovement::ReachedDestination(bool isStop, const EntityAnimation& animation) {
  if (!m_Agent || !(m_Agent->RemainingDistance() <= m_Agent->stoppingDistance)) {
    return false;
  }
  if (isStop) {
    // The bool is picked from the state, so the state may become Idle only afterwards.
    animation.ToggleBool(m_MovementState == ET::AIMovementState::Running ? "Run" : "Walk", false);
    m_MovementState = ET::AIMovementState::Idle;
  }
  return true;
}

engine::Ref<engine::Object> EntityDetection::GetRandomTarget(engine::Random& random) const {
  return StillInRangeTargets[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(StillInRangeTargets.size())))];
}

void EntityDetection::Detect(engine::Engine& engine, const engine::Transform& self) {
  // Cleared first, so a player who died or left the radius drops out; the list ends with one entry
  // at most.
  StillInRangeTargets.clear();
  PlayerEventHandler* player = GameController::LocalPlayer(engine);
  if (player && player->Health.Get() > 0.0f &&
      glm::distance(player->GetTransform().Position(), self.Position()) <= m_ViewRadius) {
    StillInRangeTargets.emplace_back(player->GetObject());
  }
}

// The component references stay null because Awake fills only null ones; copied ones would leave
// the new agent driving the source's components.
AISettings::AISettings(const AISettings& other) : Behaviour(other) {
  m_Movement.m_WalkSpeed = other.m_Movement.m_WalkSpeed;
  m_Movement.m_RunSpeed = other.m_Movement.m_RunSpeed;
  m_Detection.m_ViewRadius = other.m_Detection.m_ViewRadius;
}

void AISettings::Awake() {
  if (!m_Movement.m_Agent) {
    m_Movement.m_Agent = GetComponent<engine::NavMeshAgent>();
  }
  if (!m_Animation.m_Animator) {
    m_Animation.m_Animator = GetComponent<engine::Animator>();
  }
  if (!m_AudioSource) {
    m_AudioSource = GetComponent<engine::AudioSource>();
  }
}

}  // namespace Thornvale::AI
