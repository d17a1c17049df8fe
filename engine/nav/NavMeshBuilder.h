#pragma once
/// Builds navigation mesh tiles from terrain heights and obstacle footprints (Recast).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

/// Ground edge of one voxel, metres. A third of a metre keeps builds of a 400 m world inside
/// a second on one core and still resolves what animals of ~0.5 m radius need: their radius
/// is two cells, a trunk always blocks at least the cell it stands in, and gaps between trees
/// are found to within ~0.3 m.
inline constexpr float kNavCellSize = 0.3f;
/// Voxel height, metres: the step in which climb and headroom are measured.
inline constexpr float kNavCellHeight = 0.1f;
/// Edge of one tile in voxels (38.4 m): large enough that tile borders cost little, small
/// enough that a 400 m world splits into ~100 tiles for the worker threads.
inline constexpr std::int32_t kNavTileCells = 128;

/// A built mesh and what went wrong on the way (tiles that could not be built are left out).
struct NavBuildOutput {
  NavMeshData mesh;
  /// One line per tile that failed, naming the tile; empty on success.
  std::vector<std::string> problems;
};

/// Empty when `input` can be built from; else a line naming the first bad field.
std::string CheckNavBuildInput(const NavBuildInput& input);

/// Builds every tile for `input` on `threads` worker threads (1 to 64). The tiles are the
/// same bytes whatever the thread count. `input` must pass CheckNavBuildInput (asserted).
NavBuildOutput BuildNavMesh(const NavBuildInput& input, int threads);

}  // namespace engine
