#pragma once
/// Checks tile bytes read from disk before Detour sees them: Detour trusts the counts and
/// indices inside a tile, so a damaged tile must be caught here, not by a crash later.

#include <cstdint>
#include <string>

#include "engine/nav/NavMeshData.h"

namespace engine::detail {

/// Empty when `tile` is a well-formed ground tile for grid cell (tile.x, tile.z) holding at most
/// `maxPolys` polygons; else what is wrong with it.
std::string CheckNavTile(const NavTile& tile, std::int32_t maxPolys);

}  // namespace engine::detail
