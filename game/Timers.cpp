#include "game/Timers.h"

#include <string>

#include "game/GameManager.h"

namespace game {

void Timers::Describe(engine::TypeBuilder<Timers>& type) {
  type.Name("Timers").Field("Timess", &Timers::Timess).Field("timess", &Timers::timess);
}

void Timers::Start() { countdown_ = StartRoutine(LooseTime()); }

void Timers::Update() {
  if (Timess) {
    Timess->text = std::to_string(timess);
  }
  // The level is won one second after 0 was shown. Asking again every frame is harmless: only
  // the first LevelComplete of an attempt acts.
  if (timess < 0) {
    StopRoutine(countdown_);
    if (GameManager* manager = GameManager::instance.Get()) {
      manager->LevelComplete();
    }
  }
}

engine::Routine Timers::LooseTime() {
  for (;;) {
    co_await engine::Seconds(1.0);
    --timess;
  }
}

}  // namespace game
