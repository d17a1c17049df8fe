#pragma once
/// Loads built or cached tiles into a Detour navigation mesh. Only engine/nav and its
/// benchmarks use this; everything else goes through the NavMesh module.

#include <memory>
#include <string>

#include "engine/nav/NavMeshData.h"

class dtNavMesh;

namespace engine::detail {

/// Frees a Detour mesh made by LoadDetourMesh.
struct DetourMeshFree {
  void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshFree>;

/// A Detour mesh holding copies of every tile of `data`; null with `whyNot` filled when Detour
/// refuses the grid or a tile.
DetourMeshPtr LoadDetourMesh(const NavMeshData& data, std::string& whyNot);

}  // namespace engine::detail
