#pragma once
/// The game's scenes, registered by name with the engine.

#include <string>

#include "engine/core/Result.h"

namespace engine {
class Engine;
}

namespace scenes {

/// Checks the game's data and registers every scene builder of the game; fails with the data
/// error (naming the file and the field), in which case nothing may be played.
engine::Result<void> RegisterAll(engine::Engine& engine);

/// The scene the application opens with.
std::string FirstScene();

}  // namespace scenes
