#pragma once
/// An animal's flinch when a shot or a blast hurts it without killing it: its body jolts aside
/// and back within a moment, the jolt turning the other way each time.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace animals {

class HitFlinch : public engine::Behaviour<HitFlinch> {
 public:
  /// Degrees the body turns, and seconds of game time it stays turned.
  static constexpr float kDegrees = 9.0f;
  static constexpr float kSeconds = 0.12f;

  /// Flinches since the animal woke.
  std::int32_t flinches = 0;

  static void Describe(engine::TypeBuilder<HitFlinch>& type);

  /// Jolts the body; a flinch still under way is finished first.
  void Flinch();
  /// A flinch cut short by the object switching off is put back.
  void OnDisable() override;

 private:
  engine::Routine TurnBack(float degrees);
  void Turn(float degrees);

  float turned_ = 0.0f;
};

}  // namespace animals
