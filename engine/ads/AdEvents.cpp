/*
 * Tells whether the ad behind an event still exists and is not destroyed.
 */
#include "engine/ads/AdEvents.h"

#include "engine/ads/AdSlot.h"

namespace engine {

bool AdSender::IsLive() const {
  // The lock keeps the slot alive while its state is read.
  const std::shared_ptr<const AdSlot> slot = slot_.lock();
  return slot && !slot->IsDestroyed();
}

}  // namespace engine
