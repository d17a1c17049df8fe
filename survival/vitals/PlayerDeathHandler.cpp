/*
 * Takes the player through death and, if configured, back to life. A change of Health to 0 starts
 * it: Die switches the body off and may start RespawnSequence, then DropCamera lays the camera
 * near the ground. The sequence undoes these steps after a delay, moves the player through
 * Relocate, and refills the vitals last. The camera pose saved in Awake and the lists used by
 * SetBodyEnabled are shared by both halves.
 */
#include "survival/vitals/PlayerDeathHandler.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

namespace {

constexpr float kRayRaise = 1.0f;
constexpr float kRayLength = 1.5f;
constexpr float kCameraAboveGround = 0.1f;
constexpr float kCameraTilt = -30.0f;

// Every object with `tag` that is active in the loaded scenes, in creation order.
std::vector<engine::Object*> ActiveObjectsTagged(engine::Engine& engine, const char* tag) {
  std::vector<engine::Object*> tagged;
  for (engine::Object* object : engine.AllObjects()) {
    if (object->ActiveInHierarchy() && object->CompareTag(tag)) {
      tagged.push_back(object);
    }
  }
  return tagged;
}

}  // namespace

void PlayerDeathHandler::Describe(engine::TypeBuilder<PlayerDeathHandler>& type) {
  type.Name("PlayerDeathHandler")
      .Field("m_Camera", &PlayerDeathHandler::m_Camera)
      .Field("m_AudioSource", &PlayerDeathHandler::m_AudioSource)
      .Field("m_ObjectsToDisable", &PlayerDeathHandler::m_ObjectsToDisable)
      .Field("m_EnableRagdoll", &PlayerDeathHandler::m_EnableRagdoll)
      .Field("m_Ragdoll", &PlayerDeathHandler::m_Ragdoll)
      .Field("m_AutoRespawn", &PlayerDeathHandler::m_AutoRespawn)
      .Field("m_RespawnDuration", &PlayerDeathHandler::m_RespawnDuration)
      .Field("m_RespawnBlockTime", &PlayerDeathHandler::m_RespawnBlockTime);
}

void PlayerDeathHandler::Awake() {
  if (m_EnableRagdoll && !m_Ragdoll) {
    LogError(GetEngine().GetLog(), "PlayerDeathHandler",
             "The ragdoll option has been enabled but no ragdoll object is assigned!");
  }
  if (PlayerEventHandler* player = Player()) {
    player->Health.AddChangeListener(this, &PlayerDeathHandler::On_HealthChanged);
  }
  if (m_Camera) {
    // Saved relative to the parent, because the player may respawn elsewhere and the camera has to
    // return to its place on the body.
    m_CamStartPos = m_Camera->GetTransform().LocalPosition();
    m_CamStartRot = m_Camera->GetTransform().LocalRotation();
  }
}

void PlayerDeathHandler::On_HealthChanged() {
  // A value notifies only on real changes, so this runs once per death.
  if (!Player()->Health.Is(0.0f)) {
    return;
  }
  // Die goes first so that the listed colliders are switched off before DropCamera casts its ray
  // against all layers.
  Die();
  DropCamera();
}

void PlayerDeathHandler::Die() {
  m_DeathAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1.0f);
  if (m_EnableRagdoll && m_Ragdoll) {
    m_Ragdoll->Enable();
  }
  SetBodyEnabled(false);
  // Without automatic respawn nothing here turns the body back on.
  if (m_AutoRespawn) {
    StartRoutine(RespawnSequence());
  }
  Player()->Death.Send();
}

void PlayerDeathHandler::DropCamera() {
  auto* physics = GetEngine().Find<engine::Physics>();
  if (!physics || !m_Camera) {
    return;
  }
  const glm::vec3 origin = Player()->GetTransform().Position() + glm::vec3(0.0f, kRayRaise, 0.0f);
  const auto hit =
      physics->Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), kRayLength, engine::kAllLayers);
  if (!hit) {
    // With no ground in reach, as in a fall, the camera keeps its pose.
    return;
  }
  engine::Transform& camera = m_Camera->GetTransform();
  // World pose, unlike the saved local one; the small lift keeps the camera off the surface it
  // hit.
  camera.SetPosition(hit->point + glm::vec3(0.0f, kCameraAboveGround, 0.0f));
  const float yaw = GetEngine().GetRandom().Range(-180.0f, 180.0f);
  camera.SetRotation(engine::EulerToQuat({kCameraTilt, yaw, 0.0f}));
}

// Death and respawn walk the same lists, so whatever was switched off comes back on, including
// entries that were already off before the death. Empty entries are skipped.
void PlayerDeathHandler::SetBodyEnabled(bool enabled) {
  for (const auto& object : m_ObjectsToDisable) {
    if (object) {
      object->SetActive(enabled);
    }
  }
  for (const auto& behaviour : m_BehavioursToDisable) {
    if (behaviour) {
      behaviour->SetEnabled(enabled);
    }
  }
  for (const auto& collider : m_CollidersToDisable) {
    if (collider) {
      collider->SetEnabled(enabled);
    }
  }
}

void PlayerDeathHandler::Relocate() {
  PlayerEventHandler* player = Player();
  engine::Transform& body = player->GetTransform();
  const glm::vec3 sleepPosition = player->LastSleepPosition.Get();
  // The zero vector stands for no sleep position, so a position exactly at the origin counts as
  // none.
  if (sleepPosition != glm::vec3(0.0f)) {
    body.SetPosition(sleepPosition);
  } else {
    const std::vector<engine::Object*> spawnPoints =
        ActiveObjectsTagged(GetEngine(), kSpawnPointTag);
    if (spawnPoints.empty()) {
      return;  // respawns where it died
    }
    // The upper bound is the number of points, so the indexing relies on Range excluding it: 3
    // points give 0 to 2.
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(spawnPoints.size()));
    body.SetPosition(spawnPoints[static_cast<std::size_t>(index)]->GetTransform().Position());
  }
  const float yaw = GetEngine().GetRandom().Range(-180.0f, 180.0f);
  body.SetRotation(engine::EulerToQuat({0.0f, yaw, 0.0f}));
}

engine::Routine PlayerDeathHandler::RespawnSequence() {
  co_await engine::Seconds(m_RespawnDuration);
  // The ragdoll is switched off and the camera put back before the body is moved.
  if (m_EnableRagdoll && m_Ragdoll) {
    m_Ragdoll->Disable();
  }
  if (m_Camera) {
    m_Camera->GetTransform().SetLocalPosition(m_CamStartPos);
    m_Camera->GetTransform().SetLocalRotation(m_CamStartRot);
  }
  Relocate();
  // The player already stands at the new place, but the body stays disabled for this time.
  co_await engine::Seconds(m_RespawnBlockTime);
  SetBodyEnabled(true);
  // Straight through the values: ChangeHealth refuses every request at health 0.
  PlayerEventHandler* player = Player();
  // This calls On_HealthChanged again, which returns because health is not 0. Leaving 0 also lets
  // the next death count as a change.
  player->Health.Set(100.0f);
  player->Thirst.Set(100.0f);
  player->Hunger.Set(100.0f);
  player->Stamina.Set(100.0f);
  // Sent last, so listeners find the body enabled and the vitals full.
  player->Respawn.Send();
}

}  // namespace Thornvale
