#include "survival/ai/Chase.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "survival/ai/AIBrain.h"

namespace Thornvale::AI::Actions {

namespace {

void StopRunning(AISettings& settings) {
  settings.m_Animation.ToggleBool("Run", false);
  // A blocked step in OnUpdate may have switched this off, so steering is handed back to the
  // agent.
  if (settings.m_Movement.m_Agent) {
    settings.m_Movement.m_Agent->updateRotation = true;
  }
}

}  // namespace

void Chase::OnStart(AIBrain& brain) {
  m_IsInterruptable = false;
  m_Priority = 1;
  m_RepeatType = ET::ActionRepeatType::Single;
  engine::Log& log = brain.GetEngine().GetLog();
  m_Preconditions.Add("Player in sight", true, log);
  m_Effects.Add("Can Attack Player", true, log);
  ResetValues();
}

bool Chase::CanActivate(AIBrain& brain) {
  EntityDetection& detection = brain.m_Settings->m_Detection;
  if (!detection.HasTarget()) {
    return false;
  }
  m_Target = detection.GetRandomTarget(brain.GetEngine().GetRandom());
  detection.LastChasedTarget = m_Target;
  return static_cast<bool>(m_Target);
}

void Chase::Activate(AIBrain& brain) {
  AISettings& settings = *brain.m_Settings;
  const glm::vec3 target = m_Target->GetTransform().Position();
  settings.m_Movement.MoveTo(target, true, settings.m_Animation);
  if (glm::distance(brain.GetTransform().Position(), target) > kInitialScreamDistance) {
    m_InitialScreamAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast,
                              settings.m_AudioSource.Get(), 1.0f);
  }
}

void Chase::OnUpdate(AIBrain& brain) {
  AISettings& settings = *brain.m_Settings;
  engine::Engine& engine = brain.GetEngine();
  settings.m_Movement.MoveTo(m_Target->GetTransform().Position(), true, settings.m_Animation);
  engine::NavMeshAgent* agent = settings.m_Movement.m_Agent.Get();
  const glm::vec3 velocity = agent ? agent->Velocity() : glm::vec3(0.0f);
  // The limit is a square: 0.01 stands for 0.1 m/s. Without an agent the velocity is zero, which
  // counts as blocked.
  if (glm::dot(velocity, velocity) < kBlockedSquaredSpeed) {
    settings.m_Animation.ToggleBool("Run", false);
    if (agent) {
      // Keeps the agent's own steering from working against RotateTowards.
      agent->updateRotation = false;
    }
    RotateTowards(brain.GetTransform(), m_Target->GetTransform(), kBlockedTurnSpeed,
                  engine.Time().DeltaTime());
    return;
  }
  if (agent) {
    agent->updateRotation = true;
  }
  settings.m_Animation.ToggleBool("Run", true);
  const double now = engine.Time().Now();
  if (now > m_NextScreamTime) {
    m_ScreamingAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, settings.m_AudioSource.Get(),
                          1.0f);
    // Counted from this scream: one at 10 s with a drawn pause of 0.9 s allows the next after 10.9
    // s.
    m_NextScreamTime = now + engine.GetRandom().Range(m_ScreamInterval.x, m_ScreamInterval.y);
  }
}

void Chase::RotateTowards(engine::Transform& transform, const engine::Transform& target,
                          float rotationSpeed, float frameTime) {
  glm::vec3 direction = target.Position() - transform.Position();
  direction.y = 0.0f;
  if (!(glm::dot(direction, direction) > 0.0f)) {
    return;  // straight above or below: no way to face it
  }
  const glm::quat wanted = engine::LookRotation(glm::normalize(direction));
  // The factor is a share of the angle left: 0.02 s at speed 5 gives 0.1, so the turn slows as it
  // nears the target.
  transform.SetRotation(engine::Slerp(transform.Rotation(), wanted, frameTime * rotationSpeed));
}

bool Chase::StillValid(AIBrain& brain) {
  AISettings& settings = *brain.m_Settings;
  const auto& inRange = settings.m_Detection.StillInRangeTargets;
  // The target chosen at activation must still be there and in range: another target in range
  // is no reason to keep running after one that left (or was destroyed).
  const bool targetInRange =
      m_Target && std::find(inRange.begin(), inRange.end(), m_Target) != inRange.end();
  if (!settings.m_Detection.HasTarget() || !targetInRange) {
    StopRunning(settings);
    return false;
  }
  return true;
}

bool Chase::IsDone(AIBrain& brain) {
  AISettings& settings = *brain.m_Settings;
  // Ends the run animation once the path is finished, even if the test below fails; the next
  // OnUpdate restarts it through MoveTo.
  if (!settings.m_Movement.ReachedDestination(true, settings.m_Animation)) {
    return false;
  }
  const engine::NavMeshAgent* agent = settings.m_Movement.m_Agent.Get();
  const float stopping = agent ? agent->stoppingDistance : 0.0f;
  const glm::vec3 apart = m_Target->GetTransform().Position() - brain.GetTransform().Position();
  // The target may have moved since the path was set. With stopping distance 2, a target 1.5 away
  // gives 2.25, below 4, and ends the chase; one 3 away gives 9 and does not.
  return glm::dot(apart, apart) < stopping * stopping;
}

}  // namespace Thornvale::AI::Actions
