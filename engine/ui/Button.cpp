/*
 * Gates click handlers on interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (interactable) {
    // A handler may destroy this button; touch no member afterwards.
    onClick.Invoke();
  }
}

}  // namespace engine
