#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
  if (interactable) {
    onClick.Invoke();
  }
}

}  // namespace engine::ui
