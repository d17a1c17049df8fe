/*
 * Deactivates each listed object once at start, skipping null references.
 */
#include "survival/ai/DisableAtStart.h"

void DisableAtStart::Start() {
  for (const auto& object : m_Objects) {
    if (object) {
      object->SetActive(false);
    }
  }
}
