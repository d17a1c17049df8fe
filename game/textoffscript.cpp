/*
 * Awake publishes the component as `instance`, then Start launches a routine that waits
 * kShowSeconds and switches `txt` off if it is set.
 */
#include "game/textoffscript.h"

namespace game {

namespace {
constexpr double kShowSeconds = 0.8;
}  // namespace

void textoffscript::Describe(engine::TypeBuilder<textoffscript>& type) {
  type.Name("textoffscript").Field("txt", &textoffscript::txt);
}

void textoffscript::Awake() { instance = this; }

void textoffscript::Start() { StartRoutine(HideText()); }

engine::Routine textoffscript::HideText() {
  co_await engine::Seconds(kShowSeconds);
  if (txt) {
    txt->SetActive(false);
  }
}

}  // namespace game
