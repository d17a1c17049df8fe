#include "engine/touch/TouchLook.h"

namespace engine::touch {

glm::vec2 TouchLook::TakeDrag() {
  const glm::vec2 taken = drag_;
  drag_ = glm::vec2(0.0f);
  return taken;
}

void TouchLook::OnDrag(const PointerEvent& event) { drag_ += glm::vec2(event.delta); }

}  // namespace engine::touch
