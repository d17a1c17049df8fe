#include "engine/services/Mouse.h"

namespace engine {

void Mouse::Press(MouseButton button) { queued_.emplace_back(button, true); }

void Mouse::Release(MouseButton button) { queued_.emplace_back(button, false); }

void Mouse::ReleaseAll() {
  for (std::size_t i = 0; i < kMouseButtonCount; ++i) {
    Release(static_cast<MouseButton>(i));
  }
}

void Mouse::RunPhase(Phase, const GameTime&) {
  down_.reset();
  up_.reset();
  // A click that went down and up between two frames still shows as down (and up) for a frame.
  for (const auto& [button, pressed] : queued_) {
    const std::size_t i = Index(button);
    if (pressed && !held_[i]) {
      held_[i] = true;
      down_[i] = true;
    } else if (!pressed && held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
  queued_.clear();
  motion_ = queuedMotion_;
  queuedMotion_ = glm::vec2(0.0f);
  wheel_ = queuedWheel_;
  queuedWheel_ = 0;
}

}  // namespace engine
