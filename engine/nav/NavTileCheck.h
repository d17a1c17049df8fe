#pragma once
/// Checks tile bytes read from disk before Detour sees them: Detour trusts the counts and
/// indices inside a tile, so a damaged tile must be caught here, not by a crash later.

#include <string>

#include "engine/nav/NavMeshData.h"

namespace engine::detail {

/// Empty when `tile` is a ground tile Detour can use safely in cell (tile.x, tile.z) of the grid
/// of `grid` (its origin, tile size and polygons per tile; its tiles are not looked at): counts
/// and indices in range, every point inside the cell, convex polygons wound the Recast way,
/// neighbours that share their edges, detail triangles for every polygon, and a bounding tree
/// that holds every polygon. Else what is wrong with it.
std::string CheckNavTile(const NavTile& tile, const NavMeshData& grid);

}  // namespace engine::detail
