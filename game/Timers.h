#pragma once
/// The countdown of a timed level: shows the seconds left and wins the level once they have run
/// out.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class Timers : public engine::Behaviour<Timers> {
 public:
  /// Shows the seconds left.
  engine::Ref<engine::Text> Timess;
  /// Seconds left; the level is won when it falls below 0.
  std::int32_t timess = 120;

  static void Describe(engine::TypeBuilder<Timers>& type);

  void Start() override;
  void Update() override;

 private:
  /// Takes one second off every second of game time, so it stands still while play is frozen.
  engine::Routine LooseTime();

  engine::RoutineId countdown_;
};

}  // namespace game
