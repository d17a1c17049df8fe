#pragma once
/// The "GamePlay" scene: the outdoor world every level is played in, the player, one group per
/// level, the gameplay manager with its panels and the level set-up.

#include <memory>
#include <string>
#include <vector>

#include "game/hud/MinimapGround.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/LevelData.h"
#include "scenes/world/World.h"

namespace engine {
class Engine;
}

namespace scenes {

/// File of the levels and the world's shape settings, inside the data folder.
inline constexpr const char* kLevelsFile = "levels.json";
/// File of the animals' animator graphs, inside the data folder.
inline constexpr const char* kAnimatorsFile = "animators.json";

/// Everything "GamePlay" is built from, read and checked once at start-up.
struct GamePlayContent {
  world::World world;
  std::vector<LevelData> levels;
  AnimatorGraphs animators;
  /// The world's colours as the minimap shows them.
  std::shared_ptr<const game::MinimapGround> minimapGround;
};

/// Reads and checks the levels file from the data folder and generates the world once; fails
/// with the error (naming the file, the level and the field) instead when the data is bad.
engine::Result<std::shared_ptr<const GamePlayContent>> LoadGamePlayContent(engine::Engine& engine);

/// Builds the scene: the world's objects (terrain, boundary, trees, rocks, with colliders) and
/// its navigation mesh (from the disk cache when the world is unchanged), the player with its
/// weapons, the level groups with their kill tallies, and the gameplay screen.
void BuildGamePlay(engine::Engine& engine, const GamePlayContent& content);

}  // namespace scenes
