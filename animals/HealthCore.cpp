#include "animals/HealthCore.h"

#include "animals/ControllerCore.h"
#include "animals/HitFlinch.h"
#include "engine/core/Engine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/EnemyLeft.h"
#include "game/ScoreScript.h"
#include "game/hud/Hud.h"
#include "kit/FPSPlayer.h"

#include <string>

#include <glm/geometric.hpp>

namespace animals {
namespace {

void SetLayerAll(engine::Object& object, int layer) {
  object.SetLayer(layer);
  for (engine::Object* child : object.Children()) {
    SetLayerAll(*child, layer);
  }
}

}  // namespace

void HealthCore::Describe(engine::TypeBuilder<HealthCore>& type) {
  type.Name("HealthCore")
      .Field("anim", &HealthCore::anim)
      .Field("navAgent", &HealthCore::navAgent)
      .Field("health", &HealthCore::health)
      .Field("isDead", &HealthCore::isDead)
      .Field("boxColl", &HealthCore::boxColl)
      .Field("rb", &HealthCore::rb)
      .Operation("Die", &HealthCore::Die);
}

void HealthCore::Start() {
  anim = GetComponent<engine::Animator>();
  navAgent = GetComponent<engine::NavMeshAgent>();
  rb = GetComponent<engine::Rigidbody>();
  boxColl = GetComponent<engine::BoxCollider>();
}

void HealthCore::ApplyDamage(float damage) {
  if (isDead) {
    return;
  }
  health -= damage;
  // The shot gives the shooter away, also when it kills.
  if (ControllerCore* controller = OwnController();
      controller && controller->State() == AnimalState::PATROL) {
    controller->chase_Distance = kAlertedChaseDistance;
  }
  const bool killed = health <= 0.0f;
  if (killed) {
    Die();
    isDead = true;
  }
  if (auto* flinch = GetComponent<HitFlinch>(); flinch && !killed) {
    flinch->Flinch();
  }
  if (game::Hud* hud = game::Hud::instance.Get()) {
    const kit::FPSPlayer* hunter = kit::FPSPlayer::instance.Get();
    const float metres =
        hunter ? glm::distance(hunter->GetTransform().Position(), GetTransform().Position()) : 0.0f;
    hud->AnimalHit(std::string(KindName()), metres, killed);
  }
}

void HealthCore::Die() {
  if (AnimatorOffFirst() && anim) {
    anim->SetEnabled(false);
  }
  if (auto* marker = GetComponent<engine::MinimapMarker>()) {
    marker->RemoveMarker();
  }
  if (game::ScoreScript* rewards = game::ScoreScript::instance.Get()) {
    rewards->NewRandomObject();
  }
  if (!IsSpawnerAnimal()) {
    if (game::EnemyLeft* tally = game::EnemyLeft::instance.Get()) {
      --tally->myenemiesleft;
    }
  }
  if (navAgent) {
    navAgent->SetVelocity(glm::vec3(0.0f));
    navAgent->isStopped = true;
  }
  // The body is no target any more: shots, auto-fire and blasts pass it. It stays where it
  // stood on the ground, its box solid, and its death clip lays it down: a falling, tumbling
  // box would turn the body over in the air on top of the clip.
  for (engine::CapsuleCollider* shape :
       GetObject().GetComponentsInChildren<engine::CapsuleCollider>(true)) {
    shape->SetEnabled(false);
  }
  SetLayerAll(GetObject(), GetEngine().Layers().NameToLayer("Ignore Raycast"));
  if (boxColl) {
    boxColl->isTrigger = false;
    boxColl->SetEnabled(true);
  }
  // The dying animal's own controller: with a spawner's several animals of one class, the
  // class's last registered one may be another, still living animal. A strike cut short by
  // death ends at once, its pain with it.
  if (ControllerCore* controller = OwnController()) {
    controller->TurnOffAttackPoint();
    controller->SetEnabled(false);
  }
  if (navAgent) {
    navAgent->SetEnabled(false);
  }
  if (anim) {
    anim->SetTrigger("Die");
  }
  StartRoutine(IsSpawnerAnimal() ? GenerateEnemy() : StopAnim());
}

engine::Routine HealthCore::StopAnim() {
  co_await engine::Seconds(FreezeDelay());
  if (anim) {
    anim->SetEnabled(false);
  }
}

engine::Routine HealthCore::GenerateEnemy() {
  co_await engine::Seconds(kReplacementDelay);
  // Asked before the removal, because the virtual call runs on this very object.
  RequestReplacement();
  GetEngine().Destroy(GetObject());
}

}  // namespace animals
