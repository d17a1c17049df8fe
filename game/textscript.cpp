/*
 * Update hands timew8 to the countdown helper; HideAfter waits that long, then switches off the
 * image and its parent.
 */
#include "game/textscript.h"

namespace game {

void textscript::Describe(engine::TypeBuilder<textscript>& type) {
  type.Name("textscript")
      .Field("txtimage", &textscript::txtimage)
      .Field("timew8", &textscript::timew8)
      .Field("parent", &textscript::parent);
}

void textscript::Update() {
  // The lambda keeps its own copy of the seconds.
  countdown_.Begin(*this, timew8, [this, seconds = timew8] { return HideAfter(seconds); });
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
