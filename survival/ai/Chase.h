#pragma once
/// The chase: run after a target in range, screaming now and then, turning on the spot when
/// blocked, until within stopping distance.

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "survival/ai/Action.h"
#include "survival/vitals/SoundPlayer.h"

namespace Thornvale::AI::Actions {

class Chase : public Action {
 public:
  /// A chase that starts further than this (metres) begins with a scream.
  static constexpr float kInitialScreamDistance = 3.5f;
  /// Below this squared speed (metres per second) the agent counts as blocked.
  static constexpr float kBlockedSquaredSpeed = 0.01f;
  static constexpr float kBlockedTurnSpeed = 5.0f;

  SoundPlayer m_InitialScreamAudio;
  SoundPlayer m_ScreamingAudio;
  /// Pause between two screams, seconds (min, max).
  glm::vec2 m_ScreamInterval{0.7f, 1.2f};

  std::unique_ptr<Action> Clone() const override { return std::make_unique<Chase>(*this); }

  void OnStart(AIBrain& brain) override;
  bool CanActivate(AIBrain& brain) override;
  void Activate(AIBrain& brain) override;
  void OnUpdate(AIBrain& brain) override;
  bool StillValid(AIBrain& brain) override;
  bool IsDone(AIBrain& brain) override;
  void ResetValues() override { m_Target = nullptr; }

  /// Turns `transform` towards `target` about the world's up axis by the frame's share of
  /// `rotationSpeed` (spherical interpolation factor frame time × speed).
  static void RotateTowards(engine::Transform& transform, const engine::Transform& target,
                            float rotationSpeed, float frameTime);

  engine::Object* Target() const { return m_Target.Get(); }

 private:
  engine::Ref<engine::Object> m_Target;
  double m_NextScreamTime = 0.0;
};

}  // namespace Thornvale::AI::Actions
