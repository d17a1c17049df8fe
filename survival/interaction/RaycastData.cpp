/*
 * Turns a physics hit into data that outlives the frame, keeping the hit object's interactable
 * component only if it is enabled at that moment.
 */
#include "survival/interaction/RaycastData.h"

namespace Thornvale {

RaycastData::RaycastData(const engine::RaycastHit& hit)
    : HitObject(hit.collider ? &hit.collider->GetObject() : nullptr),
      HitInfo{hit.point, hit.normal, hit.distance, hit.collider} {
  if (HitObject) {
    auto* interactable = HitObject->GetComponent<Thornvale::InteractableObject>();
    if (interactable && interactable->Enabled()) {
      InteractableObject = interactable;
    }
  }
}

}  // namespace Thornvale
