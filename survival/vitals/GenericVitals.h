#pragma once
/// The one component that decides an entity's health: the tryer of its ChangeHealth, with
/// damage resistance, a 0 to 100 clamp and regeneration after a pause.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/EntityBehaviour.h"
#include "survival/events/HealthEventData.h"
#include "survival/vitals/StatRegenData.h"

namespace Thornvale {

/// Health is always within 0 to 100; 0 is dead, and only the respawn reset leaves it.
class GenericVitals : public engine::Behaviour<GenericVitals, EntityBehaviour> {
 public:
  static constexpr float kCeiling = 100.0f;

  /// Declared maximum; the rules use the fixed ceiling of 100.
  float m_MaxHealth = 100.0f;
  StatRegenData m_HealthRegeneration;
  /// Fraction of every damage that is ignored, 0 to 1 (a value outside counts as the nearer end).
  float m_Resistance = 0.1f;
  /// Where entity-specific vitals play their sounds.
  engine::Ref<engine::AudioSource> m_AudioSource;

  static void Describe(engine::TypeBuilder<GenericVitals>& type) {
    DescribeVitals(type.Name("GenericVitals"));
  }

  /// Becomes the tryer of the entity's ChangeHealth, replacing any earlier one.
  void Start() override;
  /// Regenerates while allowed, through ChangeHealth like any other request.
  void Update() override;

  /// Refuses at health 0, healing at 100 and (with a warning) a change that is not a number;
  /// otherwise applies the change (damage reduced by the resistance), clamps, pauses
  /// regeneration after damage, and approves.
  virtual bool Try_ChangeHealth(const HealthEventData& data);

 protected:
  template <class T>
  static engine::TypeBuilder<T>& DescribeVitals(engine::TypeBuilder<T>& type) {
    return type.template Field<float>("m_MaxHealth", &T::m_MaxHealth)
        .template Field<float>("m_Resistance", &T::m_Resistance)
        .template Field<engine::Ref<engine::AudioSource>>("m_AudioSource", &T::m_AudioSource);
  }
};

/// The vitals of a building piece: generic vitals with nothing added.
class PieceVitals : public engine::Behaviour<PieceVitals, GenericVitals> {
 public:
  static void Describe(engine::TypeBuilder<PieceVitals>& type) {
    DescribeVitals(type.Name("PieceVitals"));
  }
};

}  // namespace Thornvale
