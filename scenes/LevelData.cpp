#include "scenes/LevelData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/services/DataReader.h"
#include "scenes/AnimalTemplates.h"

namespace scenes {
namespace {

using engine::DataReader;

// Animals and spawn points stand within this many metres of the level's clearing.
constexpr float kReach = 150.0f;
// Most animals a level places, and most spawn points (so most animals in a batch) a spawner
// has: every animal costs its share of each frame.
constexpr std::int32_t kMostAnimals = 100;

void ReadKind(const DataReader& reader, std::string& kind, bool spawner) {
  const std::vector<std::string>& names = AnimalKindNames();
  kind = names[reader.OneOf("kind", names)];
  if (spawner && !HasWaveSpawner(kind)) {
    reader.Fail("kind", "must be Elephant, Lion or Rhino (the kinds with a spawner)");
  }
}

// Needs the kind and copy already read, since the allowed settings are checked against both.
// Without a "tune" field the caller's value stays as it is.
void ReadTune(const DataReader& reader, const std::string& kind, std::int32_t copy,
              nlohmann::json& tune) {
  if (const nlohmann::json* value = reader.Find("tune")) {
    if (std::string error = CheckAnimalTunables(kind, copy, *value); !error.empty()) {
      reader.Fail("tune", error);
    }
    tune = *value;
  }
}

LevelAnimal ReadAnimal(const DataReader& reader) {
  reader.OnlyFields({"kind", "copy", "x", "z", "tune"});
  LevelAnimal animal;
  ReadKind(reader, animal.kind, false);
  reader.Integer("copy", animal.copy, 1, 3);
  reader.Required("x");
  reader.Required("z");
  reader.Number("x", animal.x, -kReach, kReach);
  reader.Number("z", animal.z, -kReach, kReach);
  ReadTune(reader, animal.kind, animal.copy, animal.tune);
  return animal;
}

LevelSpawner ReadSpawner(const DataReader& reader) {
  reader.OnlyFields({"kind", "count", "points", "wait", "tune"});
  LevelSpawner spawner;
  ReadKind(reader, spawner.kind, true);
  reader.List("points", 1, kMostAnimals);
  reader.Pairs("points", spawner.points, -kReach, kReach);
  reader.Required("count");
  reader.Integer("count", spawner.count, 1, static_cast<std::int32_t>(spawner.points.size()));
  reader.Number("wait", spawner.wait, 0.5f, 600.0f);
  ReadTune(reader, spawner.kind, 1, spawner.tune);
  return spawner;
}

LevelData ReadLevel(const DataReader& level, std::size_t clearingCount) {
  level.OnlyFields({"spawn", "enterTotalEnimes", "animals", "spawners"});
  LevelData data;
  const DataReader spawn = level.Child("spawn");
  spawn.OnlyFields({"clearing", "heading"});
  spawn.Required("clearing");
  spawn.Integer("clearing", data.spawnClearing, 1, static_cast<std::int32_t>(clearingCount));
  spawn.Number("heading", data.spawnHeading, -360.0f, 360.0f);
  level.Required("enterTotalEnimes");
  level.Integer("enterTotalEnimes", data.enterTotalEnimes, 0, kMostAnimals);

  std::set<std::pair<std::string, std::int32_t>> classes;
  const std::vector<DataReader> animals = level.Objects("animals");
  for (std::size_t i = 0; i < animals.size(); ++i) {
    LevelAnimal animal = ReadAnimal(animals[i]);
    if (!classes.insert({animal.kind, animal.copy}).second) {
      level.Fail("animals[" + std::to_string(i) + "]", "a second " + animal.kind + " of copy " +
                                                           std::to_string(animal.copy) +
                                                           " (each class once a level)");
    }
    data.animals.push_back(std::move(animal));
  }
  if (level.Find("animals") &&
      data.enterTotalEnimes != static_cast<std::int32_t>(data.animals.size())) {
    level.Fail("enterTotalEnimes",
               "must be the number of animals listed, " + std::to_string(data.animals.size()));
  }
  const std::vector<DataReader> spawners = level.Objects("spawners");
  for (std::size_t i = 0; i < spawners.size(); ++i) {
    LevelSpawner spawner = ReadSpawner(spawners[i]);
    // The spawner's animals are the kind's first class.
    if (!classes.insert({spawner.kind, 1}).second) {
      level.Fail("spawners[" + std::to_string(i) + "]", "the level already has a " + spawner.kind +
                                                            " of copy 1 or a spawner of that kind");
    }
    data.spawners.push_back(std::move(spawner));
  }
  return data;
}

std::vector<LevelData> ReadLevels(const nlohmann::json& root, const std::string& fileName,
                                  std::size_t clearingCount) {
  const DataReader file = DataReader::Of(root, fileName, "");
  file.OnlyFields({"world", "levels"});
  file.List("levels", kLevelCount, kLevelCount);
  if (clearingCount == 0) {
    file.Fail("world.clearings", "the levels need at least one clearing");
  }
  std::vector<LevelData> levels;
  const nlohmann::json& list = *file.Find("levels");
  for (std::size_t i = 0; i < list.size(); ++i) {
    levels.push_back(ReadLevel(DataReader::Of(list[i], fileName, "level " + std::to_string(i + 1)),
                               clearingCount));
  }
  return levels;
}

}  // namespace

// The count of clearings must come from the same world the levels will be built in, or a clearing
// number accepted here could point past its list.
engine::Result<std::vector<LevelData>> ParseLevels(std::string_view text,
                                                   const std::string& fileName,
                                                   std::size_t clearingCount) {
  engine::Result<nlohmann::json> root = engine::ParseDataFile(text, fileName);
  if (!root) {
    // Text that is not valid data stops here with the parser's own failure, before any level is
    // looked at.
    return std::move(root).TakeFailure();
  }
  return engine::ReadData([&] { return ReadLevels(*root, fileName, clearingCount); });
}

namespace {

// How far inside the rim an animal's centre must stand, metres.
constexpr float kGroundMargin = 1.0f;
// How far from the navigation mesh an animal's centre may stand, metres: the mesh's edge is
// exact to one cell of its grid, and it keeps an animal's width clear of every rock and trunk.
constexpr float kGroundReach = engine::kNavCellSize;

// Why the point `x`, `z` metres from the level's clearing is not walkable ground, or nothing.
std::string OffGround(const world::World& world, const engine::NavMesh* navigation,
                      const LevelData& level, float x, float z) {
  const glm::vec3 centre =
      world.clearings[static_cast<std::size_t>(level.spawnClearing - 1)].centre;
  const float worldX = centre.x + x;
  const float worldZ = centre.z + z;
  const std::string spot = "(" + DataReader::Text(x) + ", " + DataReader::Text(z) + ")";
  const float inside = world.playableHalfSize - kGroundMargin;
  if (std::abs(worldX) > inside || std::abs(worldZ) > inside) {
    return spot + " from the clearing is outside the world";
  }
  if (navigation) {
    const glm::vec3 ground{worldX, world.terrain.HeightAt(worldX, worldZ), worldZ};
    if (!navigation->SamplePosition(ground, kGroundReach, engine::NavMesh::kGroundAreaMask).found) {
      return spot + " from the clearing is not on walkable ground (a rock, a tree or a slope)";
    }
  }
  return {};
}

}  // namespace

engine::Result<void> CheckLevelsOnGround(const std::vector<LevelData>& levels,
                                         const world::World& world,
                                         const engine::NavMesh* navigation,
                                         const std::string& fileName) {
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const LevelData& level = levels[l];
    const std::string place = fileName + ": level " + std::to_string(l + 1);
    for (std::size_t i = 0; i < level.animals.size(); ++i) {
      const std::string why =
          OffGround(world, navigation, level, level.animals[i].x, level.animals[i].z);
      if (!why.empty()) {
        return engine::Failure{place + ".animals[" + std::to_string(i) + "]: " + why};
      }
    }
    for (std::size_t s = 0; s < level.spawners.size(); ++s) {
      const std::vector<std::pair<float, float>>& points = level.spawners[s].points;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string why =
            OffGround(world, navigation, level, points[i].first, points[i].second);
        if (!why.empty()) {
          return engine::Failure{place + ".spawners[" + std::to_string(s) + "].points[" +
                                 std::to_string(i) + "]: " + why};
        }
      }
    }
  }
  return {};
}

}  // namespace scenes
