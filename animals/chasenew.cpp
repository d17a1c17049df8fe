/*
 * Moves an object straight at the player by fixed steps and tells the animator which clip to play.
 * Update first picks between out of range, running and striking by distance, then looks at the
 * health separately, with or without a player. Death starts one delayed removal. The animator
 * reference is static, so each Start replaces it for all instances.
 */
#include "animals/chasenew.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace animals {
namespace {

constexpr float kTurnShare = 0.5f;
// At 60 frames a second this makes 3 units a second.
constexpr float kStepPerFrame = 0.05f;
constexpr float kStrikeReach = 5.0f;
constexpr float kRemovalDelay = 5.0f;

}  // namespace

void chasenew::Describe(engine::TypeBuilder<chasenew>& type) {
  type.Name("chasenew")
      .Field("player", &chasenew::player)
      .Field("EnemyHealth", &chasenew::EnemyHealth)
      .Field("Chase_Distancee", &chasenew::Chase_Distancee);
}

void chasenew::Start() {
  instance = this;
  anim = GetComponent<engine::Animator>();
}

void chasenew::Update() {
  engine::Animator* animator = anim.Get();
  engine::Transform& transform = GetTransform();
  if (player) {
    const glm::vec3 own = transform.Position();
    const glm::vec3 target = player->GetTransform().Position();
    // The range counts height, while the strike reach below uses only the flat distance.
    if (glm::distance(target, own) < Chase_Distancee) {
      const glm::vec3 towards(target.x - own.x, 0.0f, target.z - own.z);
      // Straight above or below the player there is no flat direction to look along, so the
      // rotation stays.
      if (glm::length(towards) > 0.0f) {
        // Each frame halves what is left: 90 degrees off becomes 45, then 22.5.
        transform.SetRotation(
            engine::Slerp(transform.Rotation(), engine::LookRotation(towards), kTurnShare));
      }
      if (animator) {
        animator->SetBool("walk", false);
      }
      if (glm::length(towards) > kStrikeReach) {
        transform.Translate(transform.Forward() * kStepPerFrame);
        if (animator) {
          animator->SetBool("run", true);
          animator->SetBool("Attack", false);
        }
      } else if (animator) {
        animator->SetBool("Attack", true);
        animator->SetBool("run", false);
      }
    } else if (animator) {
      animator->SetBool("walk", true);
      animator->SetBool("run", false);
      animator->SetBool("isattacking", false);
    }
  }
  if (EnemyHealth <= 0.0f) {
    GetEngine().GetLog().Info("Enemy Die");
    if (animator) {
      animator->SetTrigger("Dead");
    }
    // Health stays at or below zero in later frames, so the flag keeps the removal from being
    // started again.
    if (!removing_) {
      removing_ = true;
      StartRoutine(RemoveLater());
    }
  }
}

engine::Routine chasenew::RemoveLater() {
  co_await engine::Seconds(kRemovalDelay);
  GetEngine().Destroy(GetObject());
}

}  // namespace animals
