#include "engine/touch/TouchStick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::touch {

glm::vec2 TouchStick::Value() const {
  return glm::length(value_) < deadZone ? glm::vec2(0.0f) : value_;
}

void TouchStick::OnPointerDown(const PointerEvent& event) {
  if (finger_) {
    return;
  }
  finger_ = event.pointerId;
  Follow(glm::vec2(event.position));
}

void TouchStick::OnDrag(const PointerEvent& event) {
  if (finger_ == event.pointerId) {
    Follow(glm::vec2(event.position));
  }
}

void TouchStick::OnPointerUp(const PointerEvent& event) {
  if (finger_ == event.pointerId) {
    finger_.reset();
    value_ = glm::vec2(0.0f);
    PlaceKnob();
  }
}

void TouchStick::OnDisable() {
  finger_.reset();
  value_ = glm::vec2(0.0f);
  PlaceKnob();
}

// The stick is measured where it is on screen now: a stick the player dragged elsewhere
// steers from its new centre.
void TouchStick::Follow(glm::vec2 point) {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) {
    return;
  }
  const Rect area = rect->ScreenRect();
  const float reach = std::min(area.width, area.height) * 0.5f;
  if (reach <= 0.0f) {
    return;
  }
  glm::vec2 offset = (point - rect->Centre()) / reach;
  if (const float length = glm::length(offset); length > 1.0f) {
    offset /= length;
  }
  value_ = offset;
  PlaceKnob();
}

// Held, the knob sits under the finger; at rest the layout keeps it at the stick's centre,
// wherever the stick is.
void TouchStick::PlaceKnob() {
  Object* shown = knob.Get();
  const auto* rect = GetComponent<RectTransform>();
  if (!shown || !rect) {
    return;
  }
  const Rect area = rect->ScreenRect();
  const float reach = std::min(area.width, area.height) * 0.5f;
  const glm::vec2 at = rect->Centre() + value_ * reach;
  // Set by the finger, the knob stays off its anchors until the finger lets go.
  shown->GetTransform().SetPosition({at.x, at.y, 0.0f});
  if (auto* knobRect = shown->GetComponent<RectTransform>(); knobRect && !finger_) {
    knobRect->ReturnToAnchors();
  }
}

}  // namespace engine::touch
