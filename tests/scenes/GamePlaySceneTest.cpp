// The "GamePlay" scene as a level starts in it: the world with its navigation mesh, the stored
// level's group, spawn point and tally, and bad level data refused before anything is built.

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Assets.h"
#include "engine/ui/Text.h"
#include "game/EnemyLeft.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/ScoreScript.h"
#include "scenes/Scenes.h"

namespace {

using game::test::GameTestEngine;

// Finds inactive objects as well, which the tests need for levels that are switched off. A missing
// path throws with the finder's own message, so the failed test tells which object was absent.
engine::Object& Find(const engine::Engine& engine, std::string_view path) {
  engine::Result<engine::Object*> found = engine::FindObject(engine, path, engine::Scope::Loaded);
  if (!found) {
    throw std::runtime_error(found.Error());
  }
  return **found;
}

// Plays `storedLevel` from a fresh save: registers the scenes, loads "GamePlay", runs a frame.
void StartLevel(GameTestEngine& game, std::int32_t storedLevel) {
  const engine::Result<void> registered = scenes::RegisterAll(game.Engine());
  ASSERT_TRUE(registered) << engine::test::ErrorOf(registered);
  // The level has to be stored before the scene loads, since the scene picks its group and spawn
  // point from it. A failed ASSERT above leaves only this function, not the calling test.
  game::Preferences::Instance(game.Store()).SetLevel(storedLevel);
  game.Engine().LoadScene(game::scene::kGamePlay);
  game.Frames(2);
}

TEST(GamePlayScene, StandsOnTheGeneratedWorldWithTheNavigationMeshItShipsWith) {
  engine::test::ScratchFolder save;
  {
    GameTestEngine game(save.Path(), 1);
    StartLevel(game, 1);
    EXPECT_TRUE(game.Log().Contains("Navigation mesh read from " TALLGRASS_DATA_DIR));
    EXPECT_FALSE(game.Log().Contains("Navigation mesh built")) << "a fresh install builds none";

    // A shot straight down from high above the middle, past the player standing there, lands
    // on the ground, on the mesh.
    auto& physics = game.Engine().Get<engine::Physics>();
    const auto hit = physics.Raycast({0.0f, 500.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1000.0f,
                                     engine::kDefaultRaycastLayers & ~(1u << game::kPlayerLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Terrain");
    const engine::NavSample onMesh = game.Engine().Get<engine::NavMesh>().SamplePosition(
        hit->point, 2.0f, engine::NavMesh::kAllAreas);
    EXPECT_TRUE(onMesh.found);
  }
  EXPECT_FALSE(std::filesystem::exists(save.Path() / "navcache")) << "and writes none";
}

TEST(GamePlayScene, EachLevelSwitchesOnItsGroupAloneAndPlacesThePlayerAtItsSpawn) {
  for (const std::int32_t level : {1, 4, 9, 10}) {
    SCOPED_TRACE(level);
    // Each level gets a new game, so no stored level or active group is left over from the
    // previous round.
    GameTestEngine game;
    StartLevel(game, level);
    const std::string group = "Level" + std::to_string(level);
    for (std::int32_t other = 1; other <= 10; ++other) {
      // Goes through all ten groups, not just the played one: for level 4, "Level4" must be active
      // and the other nine inactive.
      EXPECT_EQ(Find(game.Engine(), "Level" + std::to_string(other)).ActiveSelf(), other == level);
    }
    EXPECT_EQ(Find(game.Engine(), "Level9Timer").ActiveSelf(), level == 9);

    const glm::vec3 spawn =
        Find(game.Engine(), "SpawnPoint" + std::to_string(level)).GetTransform().Position();
    const glm::vec3 player = Find(game.Engine(), "Player").GetTransform().Position();
    EXPECT_LT(glm::distance(spawn, player), 1e-3f);

    // The played level's tally is the registered one, and it counts that level's animals.
    game::EnemyLeft* tally = game::EnemyLeft::instance.Get();
    ASSERT_NE(tally, nullptr);
    // Compares addresses, not names, because each played level has its own "EnemyLeft" object.
    // Only the full path tells them apart.
    EXPECT_EQ(&tally->GetObject(), &Find(game.Engine(), group + "/EnemyLeft"));
    const auto* shown = Find(game.Engine(), "finalEnemyShowText").GetComponent<engine::Text>();
    // Nothing has been killed yet, so both numbers are the total: a level with 5 animals shows
    // "5/5".
    EXPECT_EQ(shown->text, std::to_string(tally->enterTotalEnimes) + "/" +
                               std::to_string(tally->enterTotalEnimes));
    EXPECT_TRUE(game.Log().Contains("level " + std::to_string(level)));
  }
}

TEST(GamePlayScene, AnimalsAreNamedAfterTheirTagsInsideTheirLevel) {
  GameTestEngine game;
  StartLevel(game, 9);
  // The "Level1" animals are found although level 9 is being played. Their group is inactive, so
  // only name, tag and layer are checked here, not whether they are active.
  for (const char* path : {"Level9/Bear3", "Level9/Wolf2", "Level1/Stag", "Level1/Boarenemy"}) {
    engine::Object& animal = Find(game.Engine(), path);
    EXPECT_EQ(animal.Tag(), animal.Name()) << path;
    EXPECT_EQ(animal.Layer(), game::kAnimalLayer) << path;
  }
  // The spawners' batches, named after the tag with a running number.
  for (const char* path :
       {"Level9/Elephant1", "Level9/Elephant2", "Level9/Lion3", "Level9/Rhino2"}) {
    EXPECT_TRUE(Find(game.Engine(), path).ActiveInHierarchy()) << path;
  }
}

TEST(GamePlayScene, KillPopUpsAndTheOpeningWordLeaveTheScreenAlsoAfterAnEarlyPause) {
  GameTestEngine game;
  StartLevel(game, 1);
  auto* manager = game::GameManager::instance.Get();
  ASSERT_NE(manager, nullptr);
  // Pauses after only two frames, while the opening word may still be waiting to disappear. The
  // pause must not cancel that: one second after resuming, the word has to be gone.
  manager->btn_pause();
  game.Frames(1);
  manager->btn_resume();
  game.Seconds(1.0);
  EXPECT_FALSE(Find(game.Engine(), "txt").ActiveSelf());

  game::ScoreScript::instance->NewRandomObject();
  game.Frames(1);
  // Counts the visible pop-ups instead of naming one, since which of the three appears is left to
  // chance. One must show right after the call and none two seconds later.
  const auto shown = [&] {
    int count = 0;
    for (const char* name : {"Reward1", "Reward2", "Reward3"}) {
      count += Find(game.Engine(), name).ActiveSelf() ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(shown(), 1);
  game.Seconds(2.0);
  EXPECT_EQ(shown(), 0);
}

TEST(GamePlayScene, AStoredLevelOutsideTheListPlaysLevelOne) {
  // The list runs from 1 to 10, so these values are the one just below it, a negative one and the
  // one just above it.
  for (const std::int32_t level : {0, -2, 11}) {
    SCOPED_TRACE(level);
    GameTestEngine game;
    StartLevel(game, level);
    EXPECT_TRUE(Find(game.Engine(), "Level1").ActiveSelf());
    // The stored value itself is corrected to 1 as well, so later readers do not meet the invalid
    // number again.
    EXPECT_EQ(game::Preferences::Instance(game.Store()).Level(), 1);
  }
}

TEST(GamePlayScene, BadWorldDataIsAnErrorNamingTheFileAndTheField) {
  engine::test::ScratchFolder data;
  // The size is a string where a number is expected. The error has to give the field as a path,
  // "world.size", so that it can be found in the file.
  data.Write("levels.json", R"({"world": {"size": "large"}})");
  // The data is checked before anything else is needed: the data folder alone will do.
  engine::Engine engine;
  engine.AddModule(std::make_unique<engine::Assets>(data.Path()));
  const engine::Result<void> registered = scenes::RegisterAll(engine);
  ASSERT_FALSE(registered);
  const std::string& error = registered.Error();
  EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
  EXPECT_NE(error.find("world.size"), std::string::npos) << error;
  // The refused data must not leave a half-registered scene that could be loaded.
  EXPECT_FALSE(engine.HasScene(game::scene::kGamePlay));

  // A second engine covers the other failure, a data folder that does not exist. The error must
  // still name the file that could not be read.
  engine::Engine missing;
  missing.AddModule(std::make_unique<engine::Assets>(data.Path() / "missing"));
  const engine::Result<void> unread = scenes::RegisterAll(missing);
  ASSERT_FALSE(unread);
  EXPECT_NE(unread.Error().find("levels.json"), std::string::npos) << unread.Error();
}

}  // namespace
