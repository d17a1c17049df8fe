// The level set-up in a small play scene: which group is switched on, where the player stands,
// what is stored, and what happens when the stored level is not one the scene holds.

#include "game/LevelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"

namespace {

using game::LevelManager;
using game::Preferences;

// What the scene holds and how its level set-up is tuned.
struct Layout {
  // The defaults describe a complete scene, so a test names just the fields it changes. Designated
  // initialisers must follow the declaration order here, so moving a field can break the tests
  // that set several.
  int levels = 10;
  int spawns = 10;
  bool withPlayer = true;
  bool respawnPlayer = true;
  bool testLevel = false;
  std::int32_t testLevelNum = 1;
};

// Gives each level its own point: level 3 yields (30, 1, -6). Neighbouring points are more than 10
// units apart, so a spawn index that is off by one fails ExpectNear clearly.
glm::vec3 SpawnPosition(int level) {
  const auto n = static_cast<float>(level);
  return {10.0f * n, 1.0f, -2.0f * n};
}
// Turns 15 degrees about the y axis per level, so level 9 faces 135 degrees and no two of the ten
// levels share a heading.
glm::quat SpawnRotation(int level) {
  return engine::EulerToQuat({0.0f, 15.0f * static_cast<float>(level), 0.0f});
}
// Equals no spawn point, since their x values are multiples of 10; a player found here was
// therefore not moved.
const glm::vec3 kScenePlayerPosition{3.0f, 4.0f, 5.0f};

class LevelManagerTest : public testing::Test {
 protected:
  // Builds the scene and runs its first frame, which sets the level up.
  void Play(const Layout& layout) {
    // The layout is captured by copy because the engine keeps the registered builder after Play
    // has returned.
    game.Engine().RegisterScene(game::scene::kGamePlay, [this, layout](engine::Engine& e) {
      auto& setUp = e.CreateObject("LevelManager").AddComponent<LevelManager>();
      for (int k = 1; k <= layout.levels; ++k) {
        engine::Object& group = e.CreateObject("Level" + std::to_string(k));
        // Groups start switched off, so a group found on afterwards was switched on by the level
        // set-up.
        group.SetActive(false);
        setUp.Levels.emplace_back(group);
      }
      for (int k = 1; k <= layout.spawns; ++k) {
        engine::Object& spawn = e.CreateObject("Spawn" + std::to_string(k));
        spawn.GetTransform().SetPosition(SpawnPosition(k));
        spawn.GetTransform().SetRotation(SpawnRotation(k));
        setUp.playerSpawns.emplace_back(spawn);
      }
      // The object exists in every layout; without withPlayer just the component's reference stays
      // unset. PlayerPosition can then still show that nothing moved it.
      engine::Object& player = e.CreateObject("Player");
      player.GetTransform().SetPosition(kScenePlayerPosition);
      if (layout.withPlayer) {
        setUp.Player = player;
      }
      engine::Object& timer = e.CreateObject("Level9Timer");
      timer.SetActive(false);
      setUp.Level9Timer = timer;
      setUp.respawnPlayer = layout.respawnPlayer;
      setUp.testLevel = layout.testLevel;
      setUp.testLevelNum = layout.testLevelNum;
      // Both references are renewed on each load, so a test that calls Play twice looks at the
      // objects of the latest scene.
      manager = setUp;
      this->player = player;
    });
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(1);
  }

  // Writes the key directly, past Preferences, so that a test can plant values such as 0 or -3.
  // Call it before Play, whose first frame sets the level up.
  void StoreLevel(std::int32_t level) { game.Store().SetInt(game::keys::kLevel, level); }
  std::int32_t StoredLevel() { return Preferences::Instance(game.Store()).Level(); }
  // Numbers (1-based) of the level groups that are switched on.
  std::vector<int> GroupsOn() {
    std::vector<int> on;
    for (std::size_t i = 0; i < manager->Levels.size(); ++i) {
      if (manager->Levels[i]->ActiveSelf()) {
        on.push_back(static_cast<int>(i) + 1);
      }
    }
    return on;
  }
  bool TimerOn() { return manager->Level9Timer->ActiveSelf(); }
  glm::vec3 PlayerPosition() { return player->GetTransform().Position(); }
  // Returns whole texts in log order. Lines from earlier Play calls in the same test are still
  // included, so a test that loads twice has to compare against a count taken before.
  std::vector<std::string> LinesAt(engine::LogLevel level) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : game.Log().Lines()) {
      if (line.level == level) {
        found.push_back(line.text);
      }
    }
    return found;
  }

  game::test::GameTestEngine game;
  engine::Ref<LevelManager> manager;
  engine::Ref<engine::Object> player;
};

// Compares by distance, with a tolerance for float rounding, and prints the actual position on
// failure.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(LevelManagerTest, StoredLevelOneSwitchesItsGroupOnAndPutsThePlayerAtItsSpawnPoint) {
  StoreLevel(1);
  Play({});
  EXPECT_EQ(GroupsOn(), std::vector<int>{1});
  EXPECT_EQ(manager->curLevel, 1);
  EXPECT_FALSE(TimerOn());
  ExpectNear(PlayerPosition(), SpawnPosition(1));
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // above 0.9999 means the two differ by less than about 1.6 degrees, well under the 15 degree
  // step between levels.
  EXPECT_GT(std::abs(glm::dot(player->GetTransform().Rotation(), SpawnRotation(1))), 0.9999f);
  EXPECT_EQ(game.Log().Count("level 1"), 1);
  EXPECT_TRUE(LinesAt(engine::LogLevel::Warning).empty());
}

TEST_F(LevelManagerTest, LevelNineAlsoSwitchesItsCountdownOn) {
  StoreLevel(9);
  Play({});
  EXPECT_EQ(GroupsOn(), std::vector<int>{9});
  EXPECT_TRUE(TimerOn());
  ExpectNear(PlayerPosition(), SpawnPosition(9));
  EXPECT_EQ(game.Log().Count("level 9"), 1);
}

TEST_F(LevelManagerTest, TestModePlaysAndKeepsTheTestLevel) {
  StoreLevel(2);
  Play({.testLevel = true, .testLevelNum = 4});
  EXPECT_EQ(GroupsOn(), std::vector<int>{4});
  // The test level replaces the stored 2, so code that reads the stored level later sees the level
  // really being played.
  EXPECT_EQ(StoredLevel(), 4);
  EXPECT_FALSE(game.Store().HasPendingChanges()) << "the test level is saved at once";
  EXPECT_EQ(game.Log().Count("level 4"), 1);
}

TEST_F(LevelManagerTest, ThePlayerStaysWhereTheScenePutItWhenNotRespawnedOrNotSet) {
  // Each layout removes one of the two conditions for placing the player and leaves the other in
  // force, so either alone must be enough to keep it in place.
  for (const Layout layout : {Layout{.respawnPlayer = false}, Layout{.withPlayer = false}}) {
    SCOPED_TRACE(layout.respawnPlayer ? "no player set" : "respawn off");
    StoreLevel(3);
    Play(layout);
    ExpectNear(PlayerPosition(), kScenePlayerPosition);
    EXPECT_EQ(GroupsOn(), std::vector<int>{3});
  }
}

struct OutOfRangeCase {
  const char* name;
  Layout layout;
  std::int32_t stored;
  const char* warning;  // null: the stored level is played as it is
};

class LevelOutOfRange : public LevelManagerTest,
                        public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(LevelOutOfRange, PlaysLevelOneStoresItAndSaysWhy) {
  // Cases with a warning expect the fallback to level 1; those without one expect the stored level
  // to be played and kept.
  const OutOfRangeCase c = GetParam();
  StoreLevel(c.stored);
  Play(c.layout);
  const std::vector<std::string> warnings = LinesAt(engine::LogLevel::Warning);
  if (!c.warning) {
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(GroupsOn(), std::vector<int>{c.stored});
    EXPECT_EQ(StoredLevel(), c.stored);
    return;
  }
  // Comparing the whole list also proves that there is one warning and no more.
  EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
  EXPECT_EQ(GroupsOn(), std::vector<int>{1});
  EXPECT_EQ(manager->curLevel, 1);
  EXPECT_EQ(StoredLevel(), 1) << "the end-of-level rules must see the level played";
  EXPECT_EQ(game.Log().Count("level 1"), 1);
  EXPECT_FALSE(TimerOn());
  if (c.layout.respawnPlayer && c.layout.withPlayer) {
    ExpectNear(PlayerPosition(), SpawnPosition(1));
  }
}

// A level must have a group, and also a spawn point if the player is to be placed. With 5 spawn
// points level 7 therefore falls back to 1, but it plays as stored when respawning is off or no
// player is set. The last case stores 2 and asks for test level 12: the result is level 1, not a
// return to the stored 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelOutOfRange,
    testing::Values(
        OutOfRangeCase{
            "Zero", {}, 0, "Stored level 0 is not one of the 10 levels; playing level 1"},
        OutOfRangeCase{
            "Negative", {}, -3, "Stored level -3 is not one of the 10 levels; playing level 1"},
        OutOfRangeCase{"BeyondTheLevels",
                       {},
                       11,
                       "Stored level 11 is not one of the 10 levels; playing level 1"},
        OutOfRangeCase{"BeyondTheSpawnPoints",
                       {.spawns = 5},
                       7,
                       "Stored level 7 has no spawn point (5 spawn points); playing level 1"},
        OutOfRangeCase{
            "BeyondTheSpawnPointsButNotPlaced", {.spawns = 5, .respawnPlayer = false}, 7, nullptr},
        OutOfRangeCase{
            "BeyondTheSpawnPointsWithoutPlayer", {.spawns = 5, .withPlayer = false}, 7, nullptr},
        OutOfRangeCase{"TestLevelBeyondTheLevels",
                       {.testLevel = true, .testLevelNum = 12},
                       2,
                       "Test level 12 is not one of the 10 levels; playing level 1"}),
    [](const testing::TestParamInfo<OutOfRangeCase>& info) { return info.param.name; });

TEST_F(LevelManagerTest, WithoutAnyLevelToSetUpNothingIsSwitchedOnOrStored) {
  for (const Layout layout : {Layout{.levels = 0}, Layout{.spawns = 0}}) {
    SCOPED_TRACE(layout.levels == 0 ? "no level groups" : "no spawn points");
    StoreLevel(3);
    // The log carries over from the first layout to the second, so each round checks for one error
    // more than before.
    const std::size_t errorsBefore = LinesAt(engine::LogLevel::Error).size();
    Play(layout);
    const std::vector<std::string> errors = LinesAt(engine::LogLevel::Error);
    // Has to be an ASSERT: errors.back() below is undefined on an empty list.
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    EXPECT_NE(errors.back().find("nothing is switched on"), std::string::npos) << errors.back();
    EXPECT_TRUE(GroupsOn().empty());
    EXPECT_FALSE(TimerOn());
    // Unlike the out-of-range cases, the stored level is left alone here, because no level was
    // played in its place.
    EXPECT_EQ(StoredLevel(), 3);
    ExpectNear(PlayerPosition(), kScenePlayerPosition);
  }
}

}  // namespace
