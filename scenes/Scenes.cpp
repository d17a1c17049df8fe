#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The game's own scenes arrive with the game flow; until then the title card stands alone.
  engine.RegisterScene("Title", [](engine::Engine& e) { e.CreateObject("Title"); });
}

std::string FirstScene() { return "Title"; }

}  // namespace scenes
