#include "survival/ai/AIBrain.h"

#include <algorithm>
#include <any>

#include "engine/core/Engine.h"

namespace Thornvale::AI {

namespace {

// True when every precondition of `action` holds in `world` (same key, same bool).
bool Satisfied(const Actions::Action& action, const StateData& world) {
  for (const auto& [key, value] : action.Preconditions().Entries()) {
    // A value that is not a bool yields null and counts as unmet; an action without preconditions
    // always qualifies.
    const bool* wanted = std::any_cast<bool>(&value);
    if (!wanted || !world.Holds(key, *wanted)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Clones and plan are left out: the plan points into the other brain's clones, and Start makes
// fresh ones.
AIBrain::AIBrain(const AIBrain& other)
    : Behaviour(other), m_Actions(other.m_Actions), m_WorldState(other.m_WorldState) {}

void AIBrain::Start() {
  if (!m_Settings) {
    m_Settings = GetComponent<AISettings>();
  }
  m_Entity = GetObject().GetComponentInParent<EntityEventHandler>();
  if (m_Entity) {
    m_Entity->Health.AddChangeListener(this, &AIBrain::On_HealthChanged);
  }
  for (const auto& asset : m_Actions) {
    if (asset) {
      m_Copies.push_back(asset->Clone());
      m_Copies.back()->SetActive(false);
      m_Copies.back()->OnStart(*this);
    }
  }
}

void AIBrain::Update() {
  if (!m_Settings) {
    return;
  }
  m_Settings->m_Detection.Detect(GetEngine(), GetTransform());
  StateData::OverrideValue(kPlayerInSight, m_Settings->m_Detection.HasTarget(), m_WorldState);
  if (m_Plan.empty()) {
    Plan();
  }
  StepAction();
}

// The planner proper has no rules of its own yet: the plan is the single action of highest
// priority whose preconditions hold.
void AIBrain::Plan() {
  Actions::Action* best = nullptr;
  for (const auto& action : m_Copies) {
    // The strict comparison lets the earlier action win a tie.
    if (Satisfied(*action, m_WorldState) && (!best || action->Priority() > best->Priority())) {
      best = action.get();
    }
  }
  if (best) {
    m_Plan.push_back(best);
  }
}

void AIBrain::On_HealthChanged() {
  const Value<float>& health = m_Entity->Health;
  if (!health.Is(0.0f) || health.GetLastValue() == 0.0f) {
    return;  // alive, or dead already
  }
  Stop();
  m_Entity->Death.Send();
}

void AIBrain::Stop() {
  Actions::Action* action = CurrentAction();
  if (action && action->IsActive()) {
    action->OnDeactivation(*this);
    action->SetActive(false);
  }
  m_Plan.clear();
  if (m_Settings) {
    EntityMovement& movement = m_Settings->m_Movement;
    m_Settings->m_Animation.ToggleBool("Run", false);
    m_Settings->m_Animation.ToggleBool("Walk", false);
    movement.m_MovementState = ET::AIMovementState::Idle;
    if (engine::NavMeshAgent* legs = movement.m_Agent.Get()) {
      legs->isStopped = true;
      legs->SetVelocity(glm::vec3(0.0f));
    }
  }
  SetEnabled(false);
}

void AIBrain::StepAction() {
  Actions::Action* action = CurrentAction();
  if (!action) {
    return;
  }
  // Activation takes a whole update, so OnUpdate first runs on the next one. A refusal clears the
  // plan, which forces a new choice.
  if (!action->IsActive()) {
    if (action->CanActivate(*this)) {
      action->Activate(*this);
      action->SetActive(true);
    } else {
      m_Plan.clear();
    }
    return;
  }
  if (!action->StillValid(*this)) {
    action->SetActive(false);
    m_Plan.clear();
    return;
  }
  action->OnUpdate(*this);
  if (action->IsDone(*this)) {
    action->OnCompletion(*this);
    action->SetActive(false);
    m_Plan.pop_front();
  }
}

}  // namespace Thornvale::AI
