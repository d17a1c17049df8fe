#pragma once
/// Turns the player's health reaching 0 into the death sequence (sound, ragdoll, controls and
/// body parts off, camera dropped to the ground) and, with automatic respawn, brings the player
/// back after a delay at the last sleeping place or a spawn point with full vitals.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "survival/events/EntityBehaviour.h"
#include "survival/vitals/Ragdoll.h"
#include "survival/vitals/SoundPlayer.h"

namespace Thornvale {

class PlayerDeathHandler : public engine::Behaviour<PlayerDeathHandler, PlayerBehaviour> {
 public:
  /// Tag of the objects the player may respawn at.
  static constexpr const char* kSpawnPointTag = "Spawn Point";

  /// The first-person camera object.
  engine::Ref<engine::Object> m_Camera;
  engine::Ref<engine::AudioSource> m_AudioSource;
  SoundPlayer m_DeathAudio;
  /// Deactivated at death, reactivated at respawn.
  std::vector<engine::Ref<engine::Object>> m_ObjectsToDisable;
  /// Disabled at death, enabled at respawn.
  std::vector<engine::Ref<engine::Component>> m_BehavioursToDisable;
  std::vector<engine::Ref<engine::Collider>> m_CollidersToDisable;
  bool m_EnableRagdoll = false;
  engine::Ref<Ragdoll> m_Ragdoll;
  bool m_AutoRespawn = true;
  /// Seconds of game time from death to relocation.
  float m_RespawnDuration = 10.0f;
  /// Seconds of game time from relocation to giving control back.
  float m_RespawnBlockTime = 3.0f;

  static void Describe(engine::TypeBuilder<PlayerDeathHandler>& type);

  /// Checks the ragdoll set-up, listens to the player's health and records the camera's pose.
  void Awake() override;

 private:
  void On_HealthChanged();
  void Die();
  void DropCamera();
  void SetBodyEnabled(bool enabled);
  void Relocate();
  engine::Routine RespawnSequence();

  glm::vec3 m_CamStartPos{0.0f};
  glm::quat m_CamStartRot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Thornvale
