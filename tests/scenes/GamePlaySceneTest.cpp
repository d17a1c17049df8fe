#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Assets.h"
#include "scenes/Scenes.h"

namespace {

// The game's scenes over the packaged data, with the modules "GamePlay" stands on.
struct GameEngine {
  explicit GameEngine(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& cacheFolder) {
    engine.AddModule(std::make_unique<engine::Assets>(dataFolder));
    engine.AddModule(std::make_unique<engine::Physics>(engine));
    engine::NavMeshOptions navigation;
    navigation.cacheFolder = cacheFolder;
    engine.AddModule(std::make_unique<engine::NavMesh>(engine, navigation));
  }
  engine::Engine engine;
  engine::LogCapture log{engine.GetLog()};
};

TEST(GamePlayScene, StandsOnTheGeneratedWorldAndReadsItsMeshFromTheCacheTheSecondTime) {
  engine::test::ScratchFolder cache;
  {
    GameEngine game(TG_DATA_FOLDER, cache.Path());
    ASSERT_EQ(scenes::RegisterAll(game.engine), "");
    game.engine.LoadScene("GamePlay");
    game.engine.Step(1.0 / 60.0);
    EXPECT_TRUE(game.log.Contains("Navigation mesh built"));

    // A shot straight down from high above the middle lands on the ground, on the mesh.
    auto& physics = game.engine.Get<engine::Physics>();
    const auto hit = physics.Raycast({0.0f, 500.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1000.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Terrain");
    const engine::NavSample onMesh = game.engine.Get<engine::NavMesh>().SamplePosition(
        hit->point, 2.0f, engine::NavMesh::kAllAreas);
    EXPECT_TRUE(onMesh.found);
  }
  GameEngine again(TG_DATA_FOLDER, cache.Path());
  ASSERT_EQ(scenes::RegisterAll(again.engine), "");
  again.engine.LoadScene("GamePlay");
  EXPECT_TRUE(again.log.Contains("Navigation mesh read from"));
  EXPECT_FALSE(again.log.Contains("Navigation mesh built"));
}

TEST(GamePlayScene, BadWorldDataIsAnErrorNamingTheFileAndTheField) {
  engine::test::ScratchFolder data;
  data.Write("levels.json", R"({"world": {"size": "large"}})");
  GameEngine game(data.Path(), data.Path() / "cache");
  const std::string error = scenes::RegisterAll(game.engine);
  EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
  EXPECT_NE(error.find("world.size"), std::string::npos) << error;
  EXPECT_FALSE(game.engine.HasScene("GamePlay"));

  engine::test::ScratchFolder empty;
  GameEngine missing(empty.Path(), empty.Path() / "cache");
  EXPECT_NE(scenes::RegisterAll(missing.engine).find("levels.json"), std::string::npos);
}

}  // namespace
