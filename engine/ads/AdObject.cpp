/*
 * Forwards an ad's calls to the SDK's core together with the ad's slot. The core is held weakly,
 * so once it is gone loading and showing do nothing, while the slot is shared and stays readable.
 */
#include "engine/ads/AdObject.h"

#include <utility>

#include "engine/ads/AdsSdk.h"

namespace engine {

AdObject::AdObject(AdsSdk& sdk, AdKind kind, std::string adUnitId, AdSize size, AdPosition position)
    : core_(sdk.core_), slot_(sdk.core_->CreateSlot(kind, std::move(adUnitId), size, position)) {}

AdObject::~AdObject() { Destroy(); }

void AdObject::LoadAd(const AdRequest& request) {
  if (const auto core = core_.lock()) {
    core->Load(slot_, request);
  }
}

void AdObject::Show() {
  if (const auto core = core_.lock()) {
    core->Show(slot_);
  }
}

void AdObject::Destroy() {
  // Makes the destructor harmless after an explicit Destroy.
  if (slot_->IsDestroyed()) {
    return;
  }
  if (const auto core = core_.lock()) {
    core->Destroy(slot_);
  } else {
    // With no core left, the slot is still marked, so AdSender::IsLive turns false.
    slot_->MarkDestroyed();
  }
}

}  // namespace engine
