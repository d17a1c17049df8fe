#include "game/textscript.h"

#include "engine/core/Engine.h"

namespace game {

void textscript::Describe(engine::TypeBuilder<textscript>& type) {
  type.Name("textscript")
      .Field("txtimage", &textscript::txtimage)
      .Field("timew8", &textscript::timew8)
      .Field("parent", &textscript::parent);
}

void textscript::Update() {
  // Countdowns of one length begun at the same moment of game time end together: while time
  // stands still a new one each frame would change nothing and only pile up waiting routines.
  const double now = GetEngine().Time().Now();
  if (IsRoutineRunning(lastCountdown_) && lastCountdownStart_ == now &&
      lastCountdownSeconds_ == timew8) {
    return;
  }
  lastCountdown_ = StartRoutine(HideAfter(timew8));
  lastCountdownStart_ = now;
  lastCountdownSeconds_ = timew8;
}

engine::Routine textscript::HideAfter(float seconds) {
  co_await engine::Seconds(seconds);
  if (txtimage) {
    txtimage->SetActive(false);
  }
  if (parent) {
    parent->SetActive(false);
  }
}

}  // namespace game
