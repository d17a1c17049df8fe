/*
 * Loads the level settings, generates the world and converts it to navigation input on the first
 * call; later calls share that result.
 */
#include "GameWorld.h"

#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace navbench {

const engine::NavBuildInput& GameWorld() {
  static const engine::NavBuildInput input =
      scenes::world::NavInputFor(scenes::world::GenerateWorld(
          scenes::world::LoadWorldSettings(TALLGRASS_DATA_DIR "/levels.json").Value()));
  return input;
}

}  // namespace navbench
