/*
 * Turns NavMeshData into a live Detour mesh: it sets up the grid, then adds the tiles one at a
 * time. Any failure fills whyNot and returns null, and DetourMeshPtr then frees the mesh with the
 * tiles added so far.
 */
#include "engine/nav/DetourMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>

namespace engine::detail {

void DetourMeshFree::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

DetourMeshPtr LoadDetourMesh(const NavMeshData& data, std::string& whyNot) {
  DetourMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    whyNot = "could not be loaded: out of memory";
    return nullptr;
  }
  dtNavMeshParams params{};
  params.orig[0] = data.origin.x;
  params.orig[1] = data.origin.y;
  params.orig[2] = data.origin.z;
  params.tileWidth = data.tileSize;
  params.tileHeight = data.tileSize;
  // One slot for each grid cell, so a 4 by 3 grid allows 12 tiles.
  params.maxTiles = data.tilesX * data.tilesZ;
  params.maxPolys = data.maxPolysPerTile;
  if (dtStatusFailed(mesh->init(&params))) {
    whyNot = "could not be loaded: Detour refused the tile grid";
    return nullptr;
  }
  for (const NavTile& tile : data.tiles) {
    // Detour writes its links into the tile bytes, so it gets a copy it owns and frees.
    const int size = static_cast<int>(tile.bytes.size());
    // The bytes must come from dtAlloc because Detour releases them with dtFree.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
    if (!copy) {
      whyNot = "could not be loaded: out of memory";
      return nullptr;
    }
    std::memcpy(copy, tile.bytes.data(), tile.bytes.size());
    if (dtStatusFailed(mesh->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // Detour takes ownership only when addTile succeeds, so a refused copy is still ours to
      // free.
      dtFree(copy);
      whyNot =
          "Detour refused tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.z) + ")";
      return nullptr;
    }
  }
  return mesh;
}

}  // namespace engine::detail
