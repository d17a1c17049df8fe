#include "GameWorld.h"

#include "scenes/world/WorldGenerator.h"
#include "scenes/world/WorldNavigation.h"
#include "scenes/world/WorldSettings.h"

namespace navbench {

const engine::NavBuildInput& GameWorld() {
  static const engine::NavBuildInput input =
      world::NavInputFor(world::GenerateWorld(world::LoadWorldSettings(TALLGRASS_LEVELS_FILE)));
  return input;
}

}  // namespace navbench
