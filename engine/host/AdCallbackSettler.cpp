#include "engine/host/AdCallbackSettler.h"

#include "engine/ads/AdsSdk.h"

namespace engine {

void AdCallbackSettler::OnRender() { sdk_.WaitForCallbacks(); }

}  // namespace engine
