// Reading the levels of data/levels.json: the game's own file, and bad data rejected with the
// file, the level and the field named; every animal and spawn point on walkable ground.

#include "scenes/LevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ResultText.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/services/DataReader.h"
#include "scenes/world/World.h"
#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace {

using scenes::kLevelCount;
using scenes::ParseLevels;

// Feeds level lists as JSON text to ParseLevels and checks either the values read or the start of
// the error message. Most text is put together by two helpers: Hunt writes one level with animals,
// and LevelsWith wraps a level in a full list with at most one odd entry, so a case differs from
// good data in one place. The clearing count is a separate argument of the parser, and it caps
// spawn.clearing. With the ten used here, clearing 10 is read and 11 is refused.
constexpr std::size_t kClearings = 10;

// The game's own data/levels.json.
std::string ShippedLevelsText() {
  std::ifstream file(TALLGRASS_DATA_DIR "/levels.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A levels file whose ten levels are all `level` except number `at` (1-based), which is `odd`.
std::string LevelsWith(const std::string& level, std::size_t at = 0, const std::string& odd = "") {
  // The world object can stay empty because ParseLevels gets the number of clearings from its
  // caller, not from this text.
  std::string text = R"({"world": {}, "levels": [)";
  for (std::size_t i = 1; i <= kLevelCount; ++i) {
    // Counting from 1 makes `at` the same number that the error messages print. The default 0
    // matches no level, so the whole list is good. The last entry gets no comma, since JSON allows
    // none there.
    text += (i == at ? odd : level) + (i < kLevelCount ? "," : "");
  }
  return text + "]}";
}

// Lists no animals, yet its tally of 4 is accepted: the tally is held against the animals only
// when a list is given.
const std::string kGood = R"({"spawn": {"clearing": 2, "heading": 90}, "enterTotalEnimes": 4})";

TEST(LevelData, TheGamesLevelsFileHoldsTenLevelsEachStartingInAClearingOfItsOwn) {
  const std::string text = ShippedLevelsText();
  const auto world = scenes::world::ParseWorldSettings(text, "levels.json");
  ASSERT_TRUE(world) << engine::test::ErrorOf(world);
  const auto levels = ParseLevels(text, "levels.json", world->clearings.size());
  ASSERT_TRUE(levels) << engine::test::ErrorOf(levels);
  ASSERT_EQ(levels->size(), kLevelCount);
  std::set<std::int32_t> starts;
  for (const scenes::LevelData& level : *levels) {
    starts.insert(level.spawnClearing);
    EXPECT_GT(level.enterTotalEnimes, 0);
  }
  EXPECT_EQ(starts.size(), kLevelCount) << "two levels start in the same clearing";
}

// Level 9 sits on the limits, with the highest clearing allowed (10) and the lowest tally (0). It
// is read back at index 8, and index 0 stands for the ordinary levels.
TEST(LevelData, ReadsEachLevelsSpawnAndTally) {
  const auto read =
      ParseLevels(LevelsWith(kGood, 9, R"({"spawn": {"clearing": 10}, "enterTotalEnimes": 0})"),
                  "levels.json", kClearings);
  ASSERT_TRUE(read) << engine::test::ErrorOf(read);
  // Refers into `read`, which has to stay alive for as long as `levels` is used.
  const std::vector<scenes::LevelData>& levels = *read;
  ASSERT_EQ(levels.size(), kLevelCount);
  EXPECT_EQ(levels[0].spawnClearing, 2);
  EXPECT_EQ(levels[0].spawnHeading, 90.0f);
  EXPECT_EQ(levels[0].enterTotalEnimes, 4);
  EXPECT_EQ(levels[8].spawnClearing, 10);
  EXPECT_EQ(levels[8].spawnHeading, 0.0f);  // heading may be left out
  EXPECT_EQ(levels[8].enterTotalEnimes, 0);
}

TEST(LevelData, BadDataNamesTheFileTheLevelAndTheField) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"world\": {}", "levels.json: not valid JSON"},
      {R"({"world": {}})", "levels.json: levels: missing"},
      {R"({"world": {}, "levels": {}})", "levels.json: levels: must be a list, found object"},
      {R"({"world": {}, "levels": [)" + kGood + "]}",
       "levels.json: levels: must be a list of 10 entries, found 1"},
      {LevelsWith(kGood) + "x", "levels.json: not valid JSON"},
      {R"({"world": {}, "levles": []})", "levels.json: levles: unknown field"},
      {LevelsWith(kGood, 2, R"({"spawn": {"clearing": 1e400}, "enterTotalEnimes": 1})"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(kGood, 2, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": -1e400})"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(
           kGood, 2,
           R"({"spawn": {"clearing": 1}, "enterTotalEnimes": )" + std::string(400, '7') + "}"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(kGood, 4, "3"), "levels.json: level 4: must be an object"},
      {LevelsWith(kGood, 2, R"({"enterTotalEnimes": 3})"), "levels.json: level 2.spawn: missing"},
      {LevelsWith(kGood, 5, R"({"spawn": {"clearing": 1}})"),
       "levels.json: level 5.enterTotalEnimes: missing"},
      {LevelsWith(kGood, 3, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": "six"})"),
       "levels.json: level 3.enterTotalEnimes: must be a whole number from 0 to 100"},
      {LevelsWith(kGood, 3, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": -1})"),
       "levels.json: level 3.enterTotalEnimes: must be a whole number from 0 to 100"},
      {LevelsWith(kGood, 7, R"({"spawn": {"clearing": 11}, "enterTotalEnimes": 1})"),
       "levels.json: level 7.spawn.clearing: must be a whole number from 1 to 10"},
      {LevelsWith(kGood, 7, R"({"spawn": {"clearing": 0}, "enterTotalEnimes": 1})"),
       "levels.json: level 7.spawn.clearing: must be a whole number from 1 to 10"},
      {LevelsWith(kGood, 1, R"({"spawn": {"heading": 5}, "enterTotalEnimes": 1})"),
       "levels.json: level 1.spawn.clearing: missing"},
      {LevelsWith(kGood, 1, R"({"spawn": 2, "enterTotalEnimes": 1})"),
       "levels.json: level 1.spawn: must be an object, found number"},
      {LevelsWith(kGood, 6,
                  R"({"spawn": {"clearing": 1, "heading": "north"}, "enterTotalEnimes": 1})"),
       "levels.json: level 6.spawn.heading: must be a number from -360 to 360"},
      {LevelsWith(kGood, 10, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": 1, "boss": 1})"),
       "levels.json: level 10.boss: unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto levels = ParseLevels(c.text, "levels.json", kClearings);
    ASSERT_FALSE(levels) << "expected an error";
    EXPECT_EQ(levels.Error().rfind(c.error, 0), 0u) << levels.Error();
  }
}

// A level of `animals` (a JSON list) and, when given, `spawners`; its tally counts the animals.
std::string Hunt(const std::string& animals, int tally, const std::string& spawners = "") {
  // Returns a single level, to be wrapped by LevelsWith. The tally is passed in rather than
  // counted, so that a case can make it disagree with the list, such as a tally of 2 with one Cow.
  return R"({"spawn": {"clearing": 1}, "enterTotalEnimes": )" + std::to_string(tally) +
         R"(, "animals": )" + animals + (spawners.empty() ? "" : R"(, "spawners": )" + spawners) +
         "}";
}

TEST(LevelData, ReadsTheAnimalsAndSpawnersOfALevel) {
  const auto parsed = ParseLevels(
      LevelsWith(kGood, 2,
                 Hunt(R"([{"kind": "Wolf", "copy": 2, "x": 5, "z": -3, "tune": {"health": 150}},
                          {"kind": "Boar", "x": 1, "z": 1}])",
                      2, R"([{"kind": "Lion", "count": 2, "points": [[1, 2], [3, 4]]}])")),
      "levels.json", kClearings);
  ASSERT_TRUE(parsed) << parsed.Error();
  // Level 2 of the file is index 1 of the result.
  const scenes::LevelData& level = (*parsed)[1];
  ASSERT_EQ(level.animals.size(), 2u);
  EXPECT_EQ(level.animals[0].kind, "Wolf");
  EXPECT_EQ(level.animals[0].copy, 2);
  EXPECT_EQ(level.animals[0].x, 5.0f);
  EXPECT_EQ(level.animals[0].tune["health"], 150);
  // The Boar gives no copy, and a copy left out reads as 1.
  EXPECT_EQ(level.animals[1].copy, 1);
  ASSERT_EQ(level.spawners.size(), 1u);
  EXPECT_EQ(level.spawners[0].count, 2);
  // Each point is an [x, z] pair kept in the order listed, so index 1 is [3, 4].
  EXPECT_EQ(level.spawners[0].points[1], (std::pair<float, float>(3.0f, 4.0f)));
  // The spawner in the text has no wait, so this is the value used when it is left out.
  EXPECT_EQ(level.spawners[0].wait, 10.0f);
}

TEST(LevelData, BadAnimalsAndSpawnersNameTheirPlace) {
  // One point past the most a spawner may have: each point may hold an animal of the batch.
  std::string tooManyPoints = "[0, 0]";
  for (int i = 0; i < 100; ++i) {
    tooManyPoints += ", [0, 0]";
  }
  const struct {
    std::string level;
    std::string error;
  } cases[] = {
      {Hunt(R"([{"kind": "Dragon", "x": 0, "z": 0}])", 1),
       "levels.json: level 3.animals[0].kind: must be one of Bear, Cow, Elephant, Boar"},
      {Hunt(R"([{"kind": "Cow", "copy": 4, "x": 0, "z": 0}])", 1),
       "levels.json: level 3.animals[0].copy: must be a whole number from 1 to 3"},
      {Hunt(R"([{"kind": "Cow", "z": 0}])", 1), "levels.json: level 3.animals[0].x: missing"},
      {Hunt(R"([{"kind": "Cow", "x": 0, "z": 0, "tune": {"wings": 2}}])", 1),
       "levels.json: level 3.animals[0].tune: wings: no tunable of that name"},
      {Hunt(R"([{"kind": "Cow", "x": 0, "z": 0, "tune": {"health": "lots"}}])", 1),
       "levels.json: level 3.animals[0].tune: "},
      {Hunt(R"([{"kind": "Cow", "x": 0, "z": 0}, {"kind": "Cow", "x": 1, "z": 0}])", 2),
       "levels.json: level 3.animals[1]: a second Cow of copy 1"},
      {Hunt(R"([{"kind": "Cow", "x": 0, "z": 0}])", 2),
       "levels.json: level 3.enterTotalEnimes: must be the number of animals listed, 1"},
      {Hunt("[]", 0, R"([{"kind": "Wolf", "count": 1, "points": [[0, 0]]}])"),
       "levels.json: level 3.spawners[0].kind: must be Elephant, Lion or Rhino"},
      {Hunt("[]", 0, R"([{"kind": "Lion", "count": 3, "points": [[0, 0], [1, 1]]}])"),
       "levels.json: level 3.spawners[0].count: must be a whole number from 1 to 2"},
      {Hunt("[]", 0, R"([{"kind": "Lion", "count": 1, "points": [)" + tooManyPoints + "]}]"),
       "levels.json: level 3.spawners[0].points: must be a list of 1 to 100 entries, found 101"},
      {Hunt("[]", 0, R"([{"kind": "Lion", "count": 1, "points": [[0]]}])"),
       "levels.json: level 3.spawners[0].points[0]: must be a pair [a, b] of numbers from -150 to "
       "150"},
      {Hunt(R"([{"kind": "Lion", "x": 0, "z": 0}])", 1,
            R"([{"kind": "Lion", "count": 1, "points": [[0, 0]]}])"),
       "levels.json: level 3.spawners[0]: the level already has a Lion of copy 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const auto levels = ParseLevels(LevelsWith(kGood, 3, c.level), "levels.json", kClearings);
    ASSERT_FALSE(levels) << "expected an error";
    EXPECT_EQ(levels.Error().rfind(c.error, 0), 0u) << levels.Error();
  }
}

TEST(LevelData, AnimalsAndSpawnPointsStandInsideTheWorldsRim) {
  // One clearing 90 m east of the middle of a world whose rim is 100 m out.
  scenes::world::World world;
  world.playableHalfSize = 100.0f;
  world.clearings.push_back({{90.0f, 0.0f, 0.0f}, 20.0f});
  const auto levelWith = [](float animalX, float pointZ) {
    scenes::LevelData level;
    level.animals.push_back({});
    level.animals[0].x = animalX;
    level.spawners.push_back({});
    level.spawners[0].points = {{0.0f, 0.0f}, {-5.0f, pointZ}};
    return std::vector<scenes::LevelData>{level};
  };
  const struct {
    std::vector<scenes::LevelData> levels;
    const char* error;  // empty: accepted
  } cases[] = {
      {levelWith(8.0f, 98.0f), ""},
      {levelWith(10.0f, 0.0f),
       "levels.json: level 1.animals[0]: (10, 0) from the clearing is outside the world"},
      {levelWith(-195.0f, 0.0f),
       "levels.json: level 1.animals[0]: (-195, 0) from the clearing is outside the world"},
      {levelWith(0.0f, -150.0f),
       "levels.json: level 1.spawners[0].points[1]: (-5, -150) from the clearing is outside the "
       "world"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const engine::Result<void> placed =
        CheckLevelsOnGround(c.levels, world, nullptr, "levels.json");
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(placed) << placed.Error();
    } else {
      ASSERT_FALSE(placed);
      EXPECT_EQ(placed.Error(), c.error);
    }
  }
}

TEST(LevelData, TheGamesLevelsOpenWithAGentleHuntAndUseEverySpawner) {
  const std::string text = ShippedLevelsText();
  const auto parsed = ParseLevels(text, "levels.json", kClearings);
  ASSERT_TRUE(parsed) << parsed.Error();
  const std::vector<scenes::LevelData>& levels = *parsed;
  std::multiset<std::string> first;
  for (const scenes::LevelAnimal& animal : levels[0].animals) {
    first.insert(animal.kind);
  }
  EXPECT_EQ(first, (std::multiset<std::string>{"Boar", "Cow", "Stag"}));
  EXPECT_TRUE(levels[0].spawners.empty());
  std::set<std::string> spawners;
  for (const scenes::LevelData& level : levels) {
    EXPECT_EQ(level.enterTotalEnimes, static_cast<std::int32_t>(level.animals.size()));
    for (const scenes::LevelSpawner& spawner : level.spawners) {
      spawners.insert(spawner.kind);
    }
  }
  EXPECT_EQ(spawners, (std::set<std::string>{"Elephant", "Lion", "Rhino"}));
  EXPECT_EQ(levels[8].spawners.size(), 3u) << "the timed level is a survival";
}

// Every level here asks for clearing 2, which is out of range too. Comparing the whole message
// shows that the lack of clearings is what gets reported, not a level's spawn.
TEST(LevelData, AWorldWithoutClearingsHasNowhereToStart) {
  const auto levels = ParseLevels(LevelsWith(kGood), "levels.json", 0);
  ASSERT_FALSE(levels);
  EXPECT_EQ(levels.Error(), "levels.json: world.clearings: the levels need at least one clearing");
}

}  // namespace

TEST(LevelData, EveryShippedAnimalAndSpawnPointStandsOnTheNavigationMesh) {
  const std::string text = ShippedLevelsText();
  const auto settings = scenes::world::ParseWorldSettings(text, "levels.json");
  ASSERT_TRUE(settings) << engine::test::ErrorOf(settings);
  const scenes::world::World world = scenes::world::GenerateWorld(*settings);
  auto levels = ParseLevels(text, "levels.json", world.clearings.size());
  ASSERT_TRUE(levels) << levels.Error();
  engine::Engine engine;
  engine::NavMeshOptions options;
  options.shippedFolder = std::string(TALLGRASS_DATA_DIR) + "/" + engine::kShippedNavCacheFolder;
  engine::NavMesh navigation(engine, options);
  navigation.Load(scenes::world::NavInputFor(world));
  const engine::Result<void> shipped =
      CheckLevelsOnGround(*levels, world, &navigation, "levels.json");
  EXPECT_TRUE(shipped) << engine::test::ErrorOf(shipped);

  // The middle of a rock, and a spot just off one's rim where the mesh keeps an animal's width
  // away (where level 9 once had an elephant come out): both off the walkable ground.
  const glm::vec3 centre =
      world.clearings[static_cast<std::size_t>((*levels)[0].spawnClearing - 1)].centre;
  const auto rock = std::find_if(world.obstacles.begin(), world.obstacles.end(), [](const auto& o) {
    return o.kind == scenes::world::ObstacleKind::Rock;
  });
  ASSERT_NE(rock, world.obstacles.end());
  const struct {
    std::size_t level;
    std::pair<float, float> point;
  } cases[] = {
      {0, {rock->base.x - centre.x, rock->base.z - centre.z}},
      {8, {25.0f, -20.0f}},
  };
  for (const auto& c : cases) {
    std::vector<scenes::LevelData> damaged = *levels;
    damaged[c.level].spawners = {(*levels)[8].spawners[0]};
    damaged[c.level].spawners[0].points[1] = c.point;
    const engine::Result<void> placed =
        CheckLevelsOnGround(damaged, world, &navigation, "levels.json");
    ASSERT_FALSE(placed) << c.point.first << ", " << c.point.second;
    EXPECT_EQ(placed.Error(),
              "levels.json: level " + std::to_string(c.level + 1) + ".spawners[0].points[1]: (" +
                  engine::DataReader::Text(c.point.first) + ", " +
                  engine::DataReader::Text(c.point.second) +
                  ") from the clearing is not on walkable ground (a rock, a tree or a slope)");
  }
}
