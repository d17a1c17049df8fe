#pragma once
/// Builds the outdoor world from its settings: hills, clearings, a rim, walls, trees and rocks.

#include <cstdint>

#include "scenes/world/World.h"
#include "scenes/world/WorldSettings.h"

namespace scenes::world {

/// The world for `settings` (validated ones, as ParseWorldSettings returns): the same settings
/// give the same world, bit for bit.
World GenerateWorld(const WorldSettings& settings);

/// A 64-bit fingerprint of every height, clearing, obstacle and wall; equal worlds hash equal.
std::uint64_t HashWorld(const World& world);

}  // namespace scenes::world
