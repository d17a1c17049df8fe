#pragma once
/// What differs between the levels of "GamePlay", read from the "levels" list of
/// data/levels.json: where the player starts and how many animals must be killed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "scenes/world/World.h"

namespace engine {
class NavMesh;
}  // namespace engine

namespace scenes {

/// The game has exactly this many levels; level 9 is the timed one.
inline constexpr std::size_t kLevelCount = 10;

/// An animal a level places, by kind and copy, at a spot relative to the level's clearing.
struct LevelAnimal {
  /// One of AnimalKindNames().
  std::string kind;
  /// 1 to 3: which of the kind's three classes (suffix none, "2", "3").
  std::int32_t copy = 1;
  /// Metres east (x) and north (z) of the clearing's centre.
  float x = 0.0f;
  float z = 0.0f;
  /// Tunables of its controller, health and attack point ({"chase_Distance": 14, ...}).
  nlohmann::json tune = nlohmann::json::object();
};

/// A wave spawner of a level: keeps `count` animals of its kind alive at its points.
struct LevelSpawner {
  /// "Elephant", "Lion" or "Rhino".
  std::string kind;
  /// The starting batch, 1 to the number of points.
  std::int32_t count = 1;
  /// Spawn points, metres east and north of the clearing's centre (x, z pairs).
  std::vector<std::pair<float, float>> points;
  /// Seconds between the spawner's periodic checks.
  float wait = 10.0f;
  /// Tunables of the animals it makes, as for LevelAnimal.
  nlohmann::json tune = nlohmann::json::object();
};

/// One level's data.
struct LevelData {
  /// The clearing the player starts in, 1-based into the world's clearings.
  std::int32_t spawnClearing = 1;
  /// The direction the player faces at the start, degrees clockwise from north (+z).
  float spawnHeading = 0.0f;
  /// Animals to kill to win the level: the number of `animals` when the level lists any.
  std::int32_t enterTotalEnimes = 0;
  /// The level's own animals, each of a class no other animal of the level has.
  std::vector<LevelAnimal> animals;
  /// At most one per kind; a kind with a spawner has no animal of its first copy beside it.
  std::vector<LevelSpawner> spawners;
};

/// Reads the "levels" list of a levels file's text; `fileName` only names the file in errors and
/// `clearingCount` is the number of clearings the world has. Fails with one line naming the file,
/// the level and the field: a missing list, a list of other than kLevelCount levels, a missing,
/// mistyped, out-of-range or unknown field, an unknown kind or tunable, two animals of one class,
/// and a tally that differs from the number of animals listed.
engine::Result<std::vector<LevelData>> ParseLevels(std::string_view text,
                                                   const std::string& fileName,
                                                   std::size_t clearingCount);

/// Checks that every animal and spawn point of `levels` (read from `fileName`) stands on the
/// walkable ground of `world`: inside its rim and, when `navigation` holds the world's mesh,
/// on it (within one cell of its grid). An animal placed off the mesh (beyond the rim, inside a
/// rock) could not move, and its level could not be won. Fails with one line naming the file, the
/// level and the animal or point.
engine::Result<void> CheckLevelsOnGround(const std::vector<LevelData>& levels,
                                         const world::World& world,
                                         const engine::NavMesh* navigation,
                                         const std::string& fileName);

}  // namespace scenes
