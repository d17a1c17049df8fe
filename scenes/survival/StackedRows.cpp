#include "scenes/survival/StackedRows.h"

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void StackedRows::Update() {
  float top = 0.0f;
  for (engine::Object* child : GetObject().Children()) {
    auto* row = child->GetComponent<engine::RectTransform>();
    if (!row || !child->ActiveSelf()) {
      continue;
    }
    // A row keeps the size its offsets give it; only where it sits changes.
    const float width = row->offsetMax.x - row->offsetMin.x;
    const float height = row->offsetMax.y - row->offsetMin.y;
    row->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f}, {-width / 2.0f, top - height}, {width / 2.0f, top});
    top -= height + gap;
  }
}

}  // namespace scenes
