#pragma once
/// The countdown that the kill tally and the hint timers begin every frame. A countdown begun at
/// the same moment of game time, for as long, as one still waiting would end at the same moment
/// and change nothing; while time stands still (pause, end panels) frames go on and such copies
/// would pile up without end, so they are not begun.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace game {

class EveryFrameCountdown {
 public:
  /// Begins `makeCountdown()` (a routine of `owner` that waits `seconds` of game time) unless
  /// the last one begun is still waiting and was begun now, for as long.
  template <class MakeCountdown>
  void Begin(engine::Component& owner, double seconds, MakeCountdown makeCountdown) {
    const double now = owner.GetEngine().Time().Now();
    if (owner.IsRoutineRunning(last_) && lastStart_ == now && lastSeconds_ == seconds) {
      return;
    }
    last_ = owner.StartRoutine(makeCountdown());
    lastStart_ = now;
    lastSeconds_ = seconds;
  }

 private:
  engine::RoutineId last_;
  double lastStart_ = 0.0;
  double lastSeconds_ = 0.0;
};

}  // namespace game
