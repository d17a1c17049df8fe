#pragma once
// The "GamePlay" world as a navigation build input: the world generator's terrain, trees,
// rocks and boundary walls from data/levels.json.

#include "engine/nav/NavBuildInput.h"

namespace navbench {

/// Generated once per process; the same levels file always gives the same input.
const engine::NavBuildInput& GameWorld();

}  // namespace navbench
