#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Rect RectTransform::ScreenRect() const {
  const Transform& transform = GetTransform();
  const glm::vec3 position = transform.Position();
  const glm::vec3 scale = transform.LossyScale();
  // A mirrored widget still covers the same pixels, so only the magnitude of scale counts.
  const float width = size.x * std::abs(scale.x);
  const float height = size.y * std::abs(scale.y);
  return {position.x - pivot.x * width, position.y - pivot.y * height, width, height};
}

bool RectTransform::Contains(glm::vec2 point) const { return ScreenRect().Contains(point); }

glm::vec2 RectTransform::Centre() const { return ScreenRect().Centre(); }

void RectTransform::Place(glm::vec2 anchor, glm::vec2 offset) {
  Rect frame;
  const Object* parent = GetObject().Parent();
  if (const RectTransform* parentRect =
          parent ? parent->GetComponentInParent<RectTransform>() : nullptr) {
    frame = parentRect->ScreenRect();
  } else {
    // Works before the event system is added too, so builders and tests need not order them.
    const EventSystem* events = GetEngine().Find<EventSystem>();
    const glm::vec2 screen = events ? events->ScreenSize() : kDefaultScreenSize;
    frame = {0.0f, 0.0f, screen.x, screen.y};
  }
  Transform& transform = GetTransform();
  const float z = transform.Position().z;
  transform.SetPosition({frame.x + anchor.x * frame.width + offset.x,
                         frame.y + anchor.y * frame.height + offset.y, z});
}

}  // namespace engine
