#pragma once
/// The generated world as what the navigation mesh is built from.

#include "engine/nav/NavBuildInput.h"
#include "scenes/world/World.h"

namespace scenes::world {

/// Terrain as it is; trees and rocks become upright cylinders over their footprints, boundary
/// walls become boxes. The agent settings keep their defaults (animal-sized).
engine::NavBuildInput NavInputFor(const World& world);

}  // namespace scenes::world
