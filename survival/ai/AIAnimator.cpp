#include "survival/ai/AIAnimator.h"

#include <algorithm>
#include <cmath>

void AIAnimator::Start() {
  if (Thornvale::EntityEventHandler* entity = Entity()) {
    entity->ChangeHealth.AddListener(this, &AIAnimator::On_ChangeHealth);
  }
  m_Animator = GetComponent<engine::Animator>();
}

void AIAnimator::On_ChangeHealth(const Thornvale::HealthEventData& data) {
  if (!(data.Delta < 0.0f) || !m_Animator) {
    return;
  }
  // A blend weight above 1 means nothing: a hit of 100 or more is the full reaction.
  m_Animator->SetLayerWeight(kHitLayer, std::min(std::abs(data.Delta) / 100.0f, 1.0f));
  m_Animator->SetTrigger("Get Hit");
}
