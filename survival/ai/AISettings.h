#pragma once
/// An agent's settings as its actions use them: movement over the navigation mesh, the targets
/// it detects, its animation controller and its audio source.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "survival/events/ET.h"

namespace Thornvale::AI {

/// The agent's animation controller.
struct EntityAnimation {
  engine::Ref<engine::Animator> m_Animator;

  bool HasParameter(std::string_view name) const {
    return m_Animator && m_Animator->HasParameter(name);
  }
  /// Sets the bool `paramName` when the controller has such a parameter.
  void ToggleBool(std::string_view paramName, bool value) const {
    if (HasParameter(paramName)) {
      m_Animator->SetBool(paramName, value);
    }
  }
};

/// How the agent walks and runs.
struct EntityMovement {
  float m_WalkSpeed = 1.5f;
  float m_RunSpeed = 4.5f;
  glm::vec3 m_CurrentDestination{0.0f};
  ET::AIMovementState m_MovementState = ET::AIMovementState::Idle;
  engine::Ref<engine::NavMeshAgent> m_Agent;

  /// Sends the agent to `position`; running when `fastMove` and the animation has "Run", else
  /// walking when it has "Walk", else speed and state stay.
  void MoveTo(glm::vec3 position, bool fastMove, const EntityAnimation& animation);
  /// True when the rest of the path is within the stopping distance; with `isStop` it then
  /// ends the gait's animation and stands.
  bool ReachedDestination(bool isStop, const EntityAnimation& animation);
};

/// What the agent notices: the local player while alive and within `m_ViewRadius`.
struct EntityDetection {
  /// Metres.
  float m_ViewRadius = 25.0f;
  /// Written by the chase.
  engine::Ref<engine::Object> LastChasedTarget;
  std::vector<engine::Ref<engine::Object>> StillInRangeTargets;

  bool HasTarget() const { return !StillInRangeTargets.empty(); }
  /// A uniformly random entry of the targets in range (there must be one).
  engine::Ref<engine::Object> GetRandomTarget(engine::Random& random) const;
  /// Refreshes the targets in range of `self`.
  void Detect(engine::Engine& engine, const engine::Transform& self);
};

class AISettings : public engine::Behaviour<AISettings> {
 public:
  EntityMovement m_Movement;
  EntityDetection m_Detection;
  EntityAnimation m_Animation;
  engine::Ref<engine::AudioSource> m_AudioSource;

  AISettings() = default;
  /// A copy (a spawned agent) keeps the tunables and finds its own agent, animator and source.
  AISettings(const AISettings& other);

  static void Describe(engine::TypeBuilder<AISettings>& type) {
    type.Name("AISettings").Field("m_AudioSource", &AISettings::m_AudioSource);
  }

  /// Takes the agent, animator and audio source of its own object where none was given.
  void Awake() override;
};

}  // namespace Thornvale::AI
