#pragma once
/// The "GamePlay" scene: the outdoor world every level is played in.

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace world {
struct World;
}

namespace scenes {

/// File of the levels and the world's shape settings, inside the data folder.
inline constexpr const char* kLevelsFile = "levels.json";

/// Reads and checks the world settings from the data folder and generates the world once;
/// returns the error (naming the file and the field) instead when the data is bad.
std::string LoadGamePlayWorld(engine::Engine& engine, std::shared_ptr<const world::World>& out);

/// Builds the world's objects (terrain, boundary, trees, rocks, with colliders) and loads its
/// navigation mesh (from the disk cache when the world is unchanged).
void BuildGamePlay(engine::Engine& engine, const world::World& world);

}  // namespace scenes
