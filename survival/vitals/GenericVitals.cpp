/*
 * Answers requests to change an entity's health and sends its own regeneration through the same
 * path. Start has to register Try_ChangeHealth before requests from Update can reach it.
 */
#include "survival/vitals/GenericVitals.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace Thornvale {

void GenericVitals::Start() {
  if (EntityEventHandler* entity = Entity()) {
    entity->ChangeHealth.SetTryer(this, &GenericVitals::Try_ChangeHealth);
  }
}

void GenericVitals::Update() {
  EntityEventHandler* entity = Entity();
  const engine::GameTime& time = GetEngine().Time();
  if (!entity || !m_HealthRegeneration.CanRegenerate(time)) {
    return;
  }
  const float health = entity->Health.Get();
  if (!(health < kCeiling) || !(health > 0.0f)) {
    return;
  }
  entity->ChangeHealth.Try(HealthEventData(m_HealthRegeneration.RegenDelta(time)));
}

bool GenericVitals::Try_ChangeHealth(const HealthEventData& data) {
  EntityEventHandler* entity = Entity();
  if (!entity) {
    return false;
  }
  const float health = entity->Health.Get();
  // Exact comparison works because the clamp below stores exactly 0 or 100 at the limits.
  if (health == 0.0f) {
    return false;
  }
  float delta = data.Delta;
  if (delta > 0.0f && health == kCeiling) {
    return false;
  }
  if (delta < 0.0f) {
    // With a resistance of 0.1, a delta of -50 becomes -45; healing is not reduced.
    delta *= 1.0f - m_Resistance;
  }
  entity->Health.Set(std::clamp(health + delta, 0.0f, kCeiling));
  if (delta < 0.0f) {
    m_HealthRegeneration.Pause(GetEngine().Time());
  }
  return true;
}

}  // namespace Thornvale
