/*
 * Waits on the SDK whatever the phase, since only Settle is registered.
 */
#include "engine/host/AdCallbackSettler.h"

#include "engine/ads/AdsSdk.h"

namespace engine {

void AdCallbackSettler::RunPhase(Phase, const GameTime&) { sdk_.WaitForCallbacks(); }

}  // namespace engine
