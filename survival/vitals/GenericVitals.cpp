#include "survival/vitals/GenericVitals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"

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
  if (health == 0.0f) {
    return false;
  }
  float delta = data.Delta;
  if (std::isnan(delta)) {
    // Stored, it would leave an entity that can neither die nor regenerate.
    LogWarning(GetEngine().GetLog(), "GenericVitals",
               "A health change that is not a number was refused.");
    return false;
  }
  if (delta > 0.0f && health == kCeiling) {
    return false;
  }
  if (delta < 0.0f) {
    // Beyond 0 to 1 damage would heal or grow.
    delta *= 1.0f - std::clamp(m_Resistance, 0.0f, 1.0f);
  }
  entity->Health.Set(std::clamp(health + delta, 0.0f, kCeiling));
  if (delta < 0.0f) {
    m_HealthRegeneration.Pause(GetEngine().Time());
  }
  return true;
}

}  // namespace Thornvale
