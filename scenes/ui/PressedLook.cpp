#include "scenes/ui/PressedLook.h"

namespace scenes::ui {

void PressedLook::Update() {
  const engine::touch::TouchButton* held = button.Get();
  if (engine::Image* image = face.Get()) {
    image->sprite = held && held->Held() ? pressed : normal;
  }
}

}  // namespace scenes::ui
