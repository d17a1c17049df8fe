#include "engine/touch/TouchButton.h"

#include "engine/core/Engine.h"

namespace engine::touch {

// Pointer events are delivered in a frame's input phase, before any Update reads them: a
// press seen now belongs to the frame about to be counted.
std::uint64_t TouchButton::FrameNow() const { return GetEngine().Time().FrameCount(); }

bool TouchButton::Down() const { return downFrame_ != 0 && downFrame_ == FrameNow(); }

bool TouchButton::Up() const { return upFrame_ != 0 && upFrame_ == FrameNow(); }

void TouchButton::OnPointerDown(const PointerEvent&) {
  if (fingers_++ == 0) {
    downFrame_ = FrameNow();
  }
}

void TouchButton::OnPointerUp(const PointerEvent&) {
  if (fingers_ > 0 && --fingers_ == 0) {
    upFrame_ = FrameNow();
  }
}

void TouchButton::OnDisable() {
  if (fingers_ > 0) {
    fingers_ = 0;
    upFrame_ = FrameNow();
  }
}

}  // namespace engine::touch
