#pragma once
/// Framework-wide access to the local player.

#include "engine/core/Ref.h"
#include "survival/events/PlayerEventHandler.h"

namespace engine {
class Engine;
}

namespace Thornvale {

class GameController {
 public:
  /// The local player's hub: cached; when none is cached (or it is gone, or of another engine),
  /// the first active player hub in `engine`'s loaded scenes, or null.
  static PlayerEventHandler* LocalPlayer(engine::Engine& engine);

 private:
  static inline engine::Ref<PlayerEventHandler> localPlayer_;
};

}  // namespace Thornvale
