#pragma once
/// Puts the terrain into a Recast heightfield cell by cell. The terrain is a heightfield
/// already, so this skips Recast's general triangle rasteriser (the largest single cost of a
/// build) and writes each cell's span directly.

#include "engine/nav/NavBuildInput.h"

struct rcHeightfield;
class rcContext;

namespace engine::detail {

/// The terrain's height at world (x, z), metres: on its triangles, clamped to its edge outside.
float TerrainHeightAt(const Heightfield& terrain, float x, float z);

/// Lowest and highest terrain height (world metres) over the rectangle [x0, x1] x [z0, z1];
/// false when the rectangle misses the terrain.
bool TerrainHeightRange(const Heightfield& terrain, float x0, float z0, float x1, float z1,
                        float& low, float& high);

/// Adds one span per cell of `solid` whose centre lies on the terrain, solid from the field's
/// floor up to the terrain height at the cell centre; walkable when every terrain triangle
/// touching the cell is no steeper than `maxSlopeDegrees`. False when Recast runs out of memory.
bool RasterizeTerrain(rcContext& ctx, const Heightfield& terrain, float maxSlopeDegrees,
                      rcHeightfield& solid);

}  // namespace engine::detail
