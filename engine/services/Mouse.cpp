/*
 * Collects button, motion and wheel input as it is reported and publishes it when the input phase
 * runs.
 */
#include "engine/services/Mouse.h"

namespace engine {

void Mouse::Press(MouseButton button) { buttons_.Press(Index(button)); }

void Mouse::Release(MouseButton button) { buttons_.Release(Index(button)); }

void Mouse::ReleaseAll() {
  for (std::size_t i = 0; i < kMouseButtonCount; ++i) {
    Release(static_cast<MouseButton>(i));
  }
}

void Mouse::RunPhase(Phase, const GameTime&) {
  buttons_.Apply();
  // The sums move over and restart at zero, so each movement counts in one frame.
  motion_ = queuedMotion_;
  queuedMotion_ = glm::vec2(0.0f);
  wheel_ = queuedWheel_;
  queuedWheel_ = 0;
}

}  // namespace engine
