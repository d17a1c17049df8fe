#include "scenes/GamePlayScene.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/services/Assets.h"
#include "scenes/world/WorldBuilder.h"
#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace scenes {

std::string LoadGamePlayWorld(engine::Engine& engine, std::shared_ptr<const world::World>& out) {
  const engine::AssetResult<std::string> text = engine.Get<engine::Assets>().LoadText(kLevelsFile);
  if (!text) {
    return text.error;
  }
  try {
    out = std::make_shared<const world::World>(
        world::GenerateWorld(world::ParseWorldSettings(*text.value, kLevelsFile)));
  } catch (const world::DataError& error) {
    return error.what();
  }
  // Whatever the settings allow must also be a world the navigation mesh can be built for.
  if (std::string problem = engine::CheckNavBuildInput(world::NavInputFor(*out));
      !problem.empty()) {
    return std::string(kLevelsFile) + ": world: " + problem;
  }
  return {};
}

void BuildGamePlay(engine::Engine& engine, const world::World& world) {
  world::BuildWorld(engine, world);
  if (auto* navigation = engine.Find<engine::NavMesh>()) {
    navigation->Load(world::NavInputFor(world));
  }
}

}  // namespace scenes
