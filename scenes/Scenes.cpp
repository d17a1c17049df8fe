#include "scenes/Scenes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/world/World.h"

namespace scenes {

std::string RegisterAll(engine::Engine& engine) {
  std::shared_ptr<const world::World> world;
  if (std::string error = LoadGamePlayWorld(engine, world); !error.empty()) {
    return error;
  }
  // The game's own menus arrive with the game flow; until then the title card stands alone.
  engine.RegisterScene("Title", [](engine::Engine& e) { e.CreateObject("Title"); });
  engine.RegisterScene("GamePlay", [world](engine::Engine& e) { BuildGamePlay(e, *world); });
  return {};
}

std::string FirstScene() { return "Title"; }

}  // namespace scenes
