#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/common.hpp>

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
  // Position 200, pivot 0.5 and width 100 put the left edge at 200 - 50 = 150.
  return {position.x - pivot.x * width, position.y - pivot.y * height, width, height};
}

bool RectTransform::Contains(glm::vec2 point) const { return ScreenRect().Contains(point); }

glm::vec2 RectTransform::Centre() const { return ScreenRect().Centre(); }

Rect RectTransform::ParentFrame() const {
  const Object* parent = GetObject().Parent();
  if (const RectTransform* parentRect =
          parent ? parent->GetComponentInParent<RectTransform>() : nullptr) {
    return parentRect->ScreenRect();
  }
  // Works before the event system is added too, so builders and tests need not order them.
  const EventSystem* events = GetEngine().Find<EventSystem>();
  return events ? events->SafeFrame()
                : Rect{0.0f, 0.0f, kDefaultScreenSize.x, kDefaultScreenSize.y};
}

void RectTransform::LayOutNow() {
  const EventSystem* events = GetEngine().Find<EventSystem>();
  LayOut(ParentFrame(), events ? events->UiScale() : UiScaleFor(kDefaultScreenSize));
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max, glm::vec2 lowerLeftOffset,
                               glm::vec2 upperRightOffset) {
  anchored = true;
  anchorMin = {min, 0.0f};
  anchorMax = {max, 0.0f};
  offsetMin = {lowerLeftOffset, 0.0f};
  offsetMax = {upperRightOffset, 0.0f};
  pinned_ = false;
  laidOut_.reset();
  LayOutNow();
}

void RectTransform::ReturnToAnchors() {
  if (!pinned_) {
    return;
  }
  pinned_ = false;
  laidOut_.reset();
  LayOutNow();
}

bool RectTransform::SameInputs(const Rect& frame, float uiScale) const {
  const LaidOut& last = *laidOut_;  // NOLINT(bugprone-unchecked-optional-access): callers check
  return last.frame.x == frame.x && last.frame.y == frame.y && last.frame.width == frame.width &&
         last.frame.height == frame.height && last.uiScale == uiScale &&
         last.anchorMin == anchorMin && last.anchorMax == anchorMax &&
         last.offsetMin == offsetMin && last.offsetMax == offsetMax && last.pivot == pivot;
}

void RectTransform::LayOut(const Rect& frame, float uiScale) {
  if (!anchored || pinned_) {
    return;
  }
  if (laidOut_) {
    // Moved since the last layout by someone else: the game placed it there.
    if (GetTransform().LocalPosition() != laidOut_->localPosition) {
      pinned_ = true;
      return;
    }
    if (SameInputs(frame, uiScale)) {
      return;
    }
  }
  const glm::vec2 origin{frame.x, frame.y};
  const glm::vec2 span{frame.width, frame.height};
  const glm::vec2 lowerLeft = origin + glm::vec2(anchorMin) * span + glm::vec2(offsetMin) * uiScale;
  const glm::vec2 upperRight =
      origin + glm::vec2(anchorMax) * span + glm::vec2(offsetMax) * uiScale;
  const glm::vec2 extent = glm::max(upperRight - lowerLeft, glm::vec2(0.0f));
  Transform& transform = GetTransform();
  // The anchors give the size before scale: a scaled rect (a HUD scale setting) grows about
  // its pivot and keeps that growth through every layout.
  size.x = extent.x;
  size.y = extent.y;
  const glm::vec2 at = lowerLeft + glm::vec2(pivot) * extent;
  transform.SetPosition({at, transform.Position().z});
  laidOut_ = LaidOut{frame,     uiScale,   anchorMin, anchorMax,
                     offsetMin, offsetMax, pivot,     transform.LocalPosition()};
}

void RectTransform::OnEnable() {
  if (EventSystem* events = GetEngine().Find<EventSystem>()) {
    events->AddRect(*this);
  }
}

void RectTransform::OnDisable() {
  if (EventSystem* events = GetEngine().Find<EventSystem>()) {
    events->RemoveRect(*this);
  }
}

}  // namespace engine
