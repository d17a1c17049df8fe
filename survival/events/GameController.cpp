/*
 * Finds the local player on demand and shares it through one static handle.
 */
#include "survival/events/GameController.h"

#include "engine/core/Engine.h"
#include "survival/events/MonoSingleton.h"

namespace Thornvale {

PlayerEventHandler* GameController::LocalPlayer(engine::Engine& engine) {
  // The null test must come first, since the engine comparison dereferences the handle.
  if (!localPlayer_ || &localPlayer_->GetEngine() != &engine) {
    localPlayer_ = detail::FindActive<PlayerEventHandler>(engine);
  }
  return localPlayer_.Get();
}

}  // namespace Thornvale
