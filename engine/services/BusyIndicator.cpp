/*
 * Represents the spinner as a marker object in the scene, which Show creates or restyles and Hide
 * queues for destruction.
 */
#include "engine/services/BusyIndicator.h"

#include "engine/core/Engine.h"

namespace engine {

std::string_view BusyStyleName(BusyStyle style) {
  switch (style) {
    case BusyStyle::Large:
      return "Large";
    case BusyStyle::Small:
      return "Small";
  }
  return "Large";
}

void BusyIndicator::Show(BusyStyle style) {
  // An overlay queued for destruction counts as not shown, so Show straight after Hide makes a new
  // object.
  Object& overlay = IsShown() ? *overlay_ : engine_.CreateObject(std::string(kObjectName));
  overlay_ = overlay;
  auto* marker = overlay.GetComponent<BusyOverlay>();
  if (!marker) {
    marker = &overlay.AddComponent<BusyOverlay>();
  }
  marker->style = std::string(BusyStyleName(style));
}

bool BusyIndicator::IsShown() const {
  const Object* overlay = overlay_.Get();
  return overlay && !overlay->IsDestroyQueued();
}

void BusyIndicator::Hide() {
  if (IsShown()) {
    engine_.Destroy(*overlay_);
  }
  overlay_.Reset();
}

}  // namespace engine
