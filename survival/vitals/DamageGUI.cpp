#include "survival/vitals/DamageGUI.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"

namespace Thornvale::GUISystem {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// `v` on the horizontal plane, normalised; false when nothing is left of it.
bool Horizontal(glm::vec3 v, glm::vec3& flat) {
  v.y = 0.0f;
  const float length = glm::length(v);
  if (!(length > 1e-6f)) {
    return false;
  }
  flat = v / length;
  return true;
}

}  // namespace

void DamageGUI::Start() {
  if (PlayerEventHandler* player = Player()) {
    player->ChangeHealth.AddListener(this, &DamageGUI::On_HealthChanged);
  }
}

void DamageGUI::On_HealthChanged(const HealthEventData& data) {
  if (!(data.Delta < 0.0f)) {
    return;  // healing and regeneration show nothing
  }
  m_BloodScreenFader.DoFadeCycle(*this, data.Delta / 100.0f);
  if (data.HitPoint != glm::vec3(0.0f)) {
    m_LastHitPoint = data.HitPoint;
    m_IndicatorFader.DoFadeCycle(*this, 1.0f);
  }
}

void DamageGUI::Update() {
  PlayerEventHandler* player = Player();
  if (!m_IndicatorFader.Fading || !player || !m_IndicatorRT) {
    return;
  }
  glm::vec3 look;
  glm::vec3 toHit;
  // A hit from straight above or below, or no look direction yet, points nowhere: keep the last.
  if (!Horizontal(player->LookDirection.Get(), look) ||
      !Horizontal(m_LastHitPoint - player->GetTransform().Position(), toHit)) {
    return;
  }
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(look, toHit), -1.0f, 1.0f)));
  const float side = glm::dot(glm::cross(look, kWorldUp), toHit) >= 0.0f ? 1.0f : -1.0f;
  engine::Transform& indicator = m_IndicatorRT->GetTransform();
  indicator.SetLocalEulerAngles({0.0f, 0.0f, angle * side});
  indicator.SetLocalPosition(indicator.Up() * static_cast<float>(m_IndicatorDistance));
}

}  // namespace Thornvale::GUISystem
