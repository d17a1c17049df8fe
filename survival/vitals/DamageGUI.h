#pragma once
/// Feedback for every approved hit on the player: a blood flash as strong as the damage, and an
/// indicator on a circle around the screen centre pointing to where the hit came from.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "survival/events/GUIBehaviour.h"
#include "survival/events/HealthEventData.h"
#include "survival/vitals/ImageFader.h"

namespace Thornvale::GUISystem {

class DamageGUI : public engine::Behaviour<DamageGUI, GUIBehaviour> {
 public:
  ImageFader m_BloodScreenFader;
  engine::Ref<engine::RectTransform> m_IndicatorRT;
  ImageFader m_IndicatorFader;
  /// Radius of the indicator's circle, interface units.
  std::int32_t m_IndicatorDistance = 128;

  static void Describe(engine::TypeBuilder<DamageGUI>& type) {
    type.Name("DamageGUI")
        .Field("m_IndicatorRT", &DamageGUI::m_IndicatorRT)
        .Field("m_IndicatorDistance", &DamageGUI::m_IndicatorDistance)
        .Field("m_LastHitPoint", &DamageGUI::m_LastHitPoint);
  }

  /// Listens to the player's approved health changes.
  void Start() override;
  /// Points the indicator while it fades.
  void Update() override;

 private:
  void On_HealthChanged(const HealthEventData& data);

  glm::vec3 m_LastHitPoint{0.0f};
};

}  // namespace Thornvale::GUISystem
