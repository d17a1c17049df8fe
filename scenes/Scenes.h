#pragma once
/// The game's scenes, registered by name with the engine.

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

/// Checks the game's data and registers every scene builder of the game; returns "" or the
/// data error (naming the file and the field), in which case nothing may be played.
std::string RegisterAll(engine::Engine& engine);

/// The scene the application opens with.
std::string FirstScene();

}  // namespace scenes
