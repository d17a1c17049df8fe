#pragma once
/// An agent's hit reaction: every approved damage blends in the hit layer and fires "Get Hit".

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/EntityBehaviour.h"
#include "survival/events/HealthEventData.h"

class AIAnimator : public engine::Behaviour<AIAnimator, Thornvale::EntityBehaviour> {
 public:
  /// Animation layer of the hit reaction.
  static constexpr int kHitLayer = 1;

  static void Describe(engine::TypeBuilder<AIAnimator>& type) { type.Name("AIAnimator"); }

  /// Listens to the entity's approved health changes and finds the animator on its object.
  void Start() override;

 private:
  void On_ChangeHealth(const Thornvale::HealthEventData& data);

  engine::Ref<engine::Animator> m_Animator;
};
