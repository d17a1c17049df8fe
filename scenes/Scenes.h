#pragma once
/// The game's scenes, registered by name with the engine.

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

/// Registers every scene builder of the game.
void RegisterAll(engine::Engine& engine);

/// The scene the application opens with.
std::string FirstScene();

}  // namespace scenes
