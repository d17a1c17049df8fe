/*
 * Turns terrain and obstacle footprints into Detour tiles. CheckNavBuildInput vets the input,
 * MakeLayout fixes the grid and the Recast settings, and BinObstacles lists the obstacles for each
 * tile. Worker threads then run BuildTile, which takes one tile from height spans through regions,
 * outlines and polygons to finished bytes. The workers share only read-only input, a tile counter,
 * an error slot and a result array in which each tile has its own element. BuildNavMesh gathers
 * the results in tile order, so the mesh does not depend on thread timing.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/nav/TerrainRaster.h"

namespace engine {
namespace {

// Contours may run 12 m before they are split: long enough for open meadows, short enough
// that the detail mesh follows the hills.
constexpr float kMaxEdgeMetres = 12.0f;
// Outlines stay within 0.8 cells of the true edge, so simplified edges never cut into the
// agent radius kept around trunks (at 1.3 they cut up to 0.15 m in).
constexpr float kMaxSimplificationError = 0.8f;  // cells
// Islands smaller than 8 x 8 cells (2.4 m square) are dropped: no herd has room there.
constexpr int kMinRegionCells = 8 * 8;
// Regions below this size, 6 m square, are merged into a neighbour where possible.
constexpr int kMergeRegionCells = 20 * 20;
// Six is the most vertices Detour takes in a polygon.
constexpr int kVertsPerPoly = 6;
// Heights every 2.4 m, to within 0.2 m: agents are set on the terrain itself, so the mesh's
// heights only need to keep its polygons on the right hillside.
constexpr float kDetailSampleCells = 8.0f;
constexpr float kDetailMaxErrorCells = 2.0f;
// Detour's 32-bit polygon references give tiles and polygons 22 bits between them.
constexpr int kTileAndPolyBits = 22;
// At most 4096 tiles, which leaves 22 - 12 = 10 bits, or 1024 polygons, for each tile.
constexpr int kMaxTileBits = 12;
constexpr int kMaxThreads = 64;
// A cell counts as blocked when the footprint covers any part of it, so even a trunk thinner
// than a cell blocks the cell it stands in: footprints grow by half a cell diagonal.
constexpr float kFootprintGrowCells = 0.71f;

// Recast reports failures through its context: keep the first error for the problem line.
class BuildContext : public rcContext {
 public:
  // Logging has to be on, or Recast never calls doLog; its timers are not needed.
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& FirstError() const { return firstError_; }
  void ClearError() { firstError_.clear(); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && firstError_.empty()) {
      firstError_.assign(message, static_cast<std::size_t>(length));
    }
  }

 private:
  std::string firstError_;
};

// Each Recast object must go back through its own free function, which also releases the arrays
// inside it. These deleters do that on every early return of BuildTile.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// What all tiles of a build have in common. The bounds in config stay unset here; BuildTile fills
// them in its own copy.
struct Layout {
  rcConfig config{};
  glm::vec3 origin{0.0f};
  float tileWorld = 0.0f;
  int tilesX = 0;
  int tilesZ = 0;
  int maxPolys = 0;
};

// The smallest number of bits that can number value items: 1 gives 0, 5 gives 3 and 4096 gives 12.
int CeilLog2(int value) {
  int bits = 0;
  while ((1 << bits) < value) {
    ++bits;
  }
  return bits;
}

// Whole cells for a length, rounding up or down; a length that is a whole number of cells up
// to float error (2 m of 0.1 m cells) stays that number.
int CellsAtLeast(float metres, float cell) {
  // Used for height and radius, where too little would let agents through gaps they do not fit:
  // 0.5 m of 0.3 m cells is 1.67 and becomes 2.
  return static_cast<int>(std::ceil(metres / cell - 1e-3f));
}
int CellsAtMost(float metres, float cell) {
  // Used for the climb, where too much would allow steps the agent cannot take: 0.45 m of 0.1 m
  // cells becomes 4.
  return static_cast<int>(std::floor(metres / cell + 1e-3f));
}

int TilesAlong(float extent) {
  const float tileWorld = static_cast<float>(kNavTileCells) * kNavCellSize;
  // A part tile counts as a whole one, so an extent of 2.5 tiles gives 3 and the last tile reaches
  // past the terrain. The minimum of 1 covers an extent that rounds to nothing.
  return std::max(1, static_cast<int>(std::ceil(extent / tileWorld)));
}

Layout MakeLayout(const NavBuildInput& input) {
  const Heightfield& terrain = input.terrain;
  const NavAgentSettings& agent = input.agent;
  Layout layout;
  rcConfig& c = layout.config;
  c.cs = kNavCellSize;
  c.ch = kNavCellHeight;
  c.walkableSlopeAngle = agent.maxSlope;
  c.walkableHeight = CellsAtLeast(agent.height, c.ch);
  c.walkableClimb = CellsAtMost(agent.maxClimb, c.ch);
  c.walkableRadius = CellsAtLeast(agent.radius, c.cs);
  c.maxEdgeLen = static_cast<int>(kMaxEdgeMetres / c.cs);
  c.maxSimplificationError = kMaxSimplificationError;
  c.minRegionArea = kMinRegionCells;
  c.mergeRegionArea = kMergeRegionCells;
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = kNavTileCells;
  // Tiles see this far past their edges, so erosion and regions agree where tiles meet.
  c.borderSize = c.walkableRadius + 3;
  // The border lies on both sides: a radius of 2 cells makes it 5, so the raster is 10 cells wider
  // than the tile.
  c.width = c.tileSize + 2 * c.borderSize;
  c.height = c.width;
  c.detailSampleDist = kDetailSampleCells * c.cs;
  c.detailSampleMaxError = kDetailMaxErrorCells * c.ch;

  layout.origin = terrain.origin;
  layout.tileWorld = static_cast<float>(c.tileSize) * c.cs;
  // Samples sit at the cell corners, so n columns span n - 1 cells.
  layout.tilesX = TilesAlong(static_cast<float>(terrain.columns - 1) * terrain.cellSize);
  layout.tilesZ = TilesAlong(static_cast<float>(terrain.rows - 1) * terrain.cellSize);
  const int tileBits = CeilLog2(layout.tilesX * layout.tilesZ);
  // Tiles and polygons share the 22 bits: 20 tiles take 5, which leaves 17, capped at 16 for 65536
  // polygons. CheckTerrain's limit on tiles keeps this from falling below 10 bits.
  layout.maxPolys = 1 << std::min(16, kTileAndPolyBits - tileBits);
  return layout;
}

// Obstacles listed per tile, each in every tile whose bordered area its footprint touches.
struct TileObstacles {
  std::vector<std::vector<int>> cylinders;
  std::vector<std::vector<int>> boxes;
};

template <class Visit>
void ForTilesTouched(const Layout& layout, glm::vec3 centre, float reach, Visit visit) {
  // Tiles are rasterised with their border, so an obstacle just outside a tile still has to be
  // listed for it. Without this, neighbouring tiles would erode differently along their shared
  // edge.
  const float margin = reach + static_cast<float>(layout.config.borderSize) * layout.config.cs;
  auto tileOf = [&](float world, float origin, int count) {
    const int tile = static_cast<int>(std::floor((world - origin) / layout.tileWorld));
    // One step outside the grid on either side is kept so that a far obstacle gives an empty
    // range. With 4 tiles, one wholly to the left has both ends at -1 and loops from 0 to -1; one
    // to the right loops from 4 to 3.
    return std::clamp(tile, -1, count);
  };
  const int x0 = std::max(0, tileOf(centre.x - margin, layout.origin.x, layout.tilesX));
  const int x1 =
      std::min(layout.tilesX - 1, tileOf(centre.x + margin, layout.origin.x, layout.tilesX));
  const int z0 = std::max(0, tileOf(centre.z - margin, layout.origin.z, layout.tilesZ));
  const int z1 =
      std::min(layout.tilesZ - 1, tileOf(centre.z + margin, layout.origin.z, layout.tilesZ));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      visit(z * layout.tilesX + x);
    }
  }
}

float Grow() { return kFootprintGrowCells * kNavCellSize; }

// Runs before the workers start, and the lists are only read after that. They hold indices into
// the input, so the input must stay unchanged during the build.
TileObstacles BinObstacles(const NavBuildInput& input, const Layout& layout) {
  const std::size_t tileCount =
      static_cast<std::size_t>(layout.tilesX) * static_cast<std::size_t>(layout.tilesZ);
  TileObstacles bins{std::vector<std::vector<int>>(tileCount),
                     std::vector<std::vector<int>>(tileCount)};
  for (std::size_t i = 0; i < input.cylinders.size(); ++i) {
    const NavCylinder& c = input.cylinders[i];
    ForTilesTouched(layout, c.base, c.radius + Grow(),
                    [&](int tile) { bins.cylinders[tile].push_back(static_cast<int>(i)); });
  }
  for (std::size_t i = 0; i < input.boxes.size(); ++i) {
    const NavBox& b = input.boxes[i];
    // The half diagonal bounds the box at any yaw: half sizes of 3 and 4 m give 5 m.
    ForTilesTouched(layout, b.base, glm::length(b.halfSize) + Grow(),
                    [&](int tile) { bins.boxes[tile].push_back(static_cast<int>(i)); });
  }
  return bins;
}

// At most one of the two is filled. Both empty means the tile has nothing to walk on, which is not
// a problem.
struct TileResult {
  std::vector<std::uint8_t> bytes;
  std::string problem;
};

// Ground under a footprint is at most this far below its base: walkable ground is never
// steeper than the agent's slope, and anything lower than one climb is a step anyway.
float DepthBelow(const NavAgentSettings& agent, float reach) {
  // The cap keeps the tangent finite. A reach of 1 m at 45 degrees with a climb of 0.4 m gives a
  // depth of 1.4 m.
  const float slope = glm::radians(std::min(agent.maxSlope, 89.0f));
  return reach * std::tan(slope) + agent.maxClimb;
}

// Gives the cells under each footprint the null area, which makes them unwalkable. Needs the
// compact heightfield before erosion and regions, since both work from the areas.
void MarkObstacles(const NavBuildInput& input, const TileObstacles& bins, int tile,
                   BuildContext& ctx, rcCompactHeightfield& chf) {
  for (int index : bins.cylinders[tile]) {
    const NavCylinder& c = input.cylinders[index];
    const float radius = c.radius + Grow();
    const float depth = DepthBelow(input.agent, radius);
    const float bottom[3] = {c.base.x, c.base.y - depth, c.base.z};
    // The bottom went down by depth, so the height grows by as much and the top stays at base.y +
    // height.
    rcMarkCylinderArea(&ctx, bottom, radius, c.height + depth, RC_NULL_AREA, chf);
  }
  for (int index : bins.boxes[tile]) {
    const NavBox& b = input.boxes[index];
    const glm::quat turn = glm::angleAxis(glm::radians(b.yawDegrees), glm::vec3(0, 1, 0));
    const glm::vec3 alongX = turn * glm::vec3(b.halfSize.x + Grow(), 0, 0);
    // halfSize.y is the half size along the box's own z axis, not its height.
    const glm::vec3 alongZ = turn * glm::vec3(0, 0, b.halfSize.y + Grow());
    // The corners go round the outline in order, as the polygon test needs; a zigzag order would
    // mark a bow tie shape.
    const glm::vec3 corners[4] = {b.base - alongX - alongZ, b.base + alongX - alongZ,
                                  b.base + alongX + alongZ, b.base - alongX + alongZ};
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[i * 3 + 0] = corners[i].x;
      verts[i * 3 + 1] = corners[i].y;
      verts[i * 3 + 2] = corners[i].z;
    }
    const float depth = DepthBelow(input.agent, glm::length(b.halfSize) + Grow());
    rcMarkConvexPolyArea(&ctx, verts, 4, b.base.y - depth, b.base.y + b.height, RC_NULL_AREA, chf);
  }
}

// Names the step that failed and adds Recast's first error when there was one. BuildNavMesh puts
// the tile's coordinates in front.
TileResult Fail(const BuildContext& ctx, const char* step) {
  TileResult result;
  result.problem = std::string(step) + " failed";
  if (!ctx.FirstError().empty()) {
    result.problem += ": " + ctx.FirstError();
  }
  return result;
}

// Builds one tile and reads nothing from its neighbours; the edges match because both sides see
// the same terrain and obstacles in their borders. Each stage feeds the next, and a failed one
// ends the tile with a problem, not the whole build.
TileResult BuildTile(const NavBuildInput& input, const Layout& layout, const TileObstacles& bins,
                     int tile, BuildContext& ctx) {
  // Tiles are numbered row by row, as in ForTilesTouched: tile 7 of a grid 3 wide is (1, 2).
  const int tx = tile % layout.tilesX;
  const int tz = tile / layout.tilesX;
  // A worker uses one context for many tiles, so an earlier tile's error must not show up in this
  // one's problem.
  ctx.ClearError();
  rcConfig config = layout.config;
  const float border = static_cast<float>(config.borderSize) * config.cs;
  // The bounds include the border on every side; Recast takes it off again when it traces the
  // outlines.
  config.bmin[0] = layout.origin.x + static_cast<float>(tx) * layout.tileWorld - border;
  config.bmin[2] = layout.origin.z + static_cast<float>(tz) * layout.tileWorld - border;
  config.bmax[0] = config.bmin[0] + static_cast<float>(config.width) * config.cs;
  config.bmax[2] = config.bmin[2] + static_cast<float>(config.height) * config.cs;
  float minY = 0.0f;
  float maxY = 0.0f;
  if (!detail::TerrainHeightRange(input.terrain, config.bmin[0], config.bmin[2], config.bmax[0],
                                  config.bmax[2], minY, maxY)) {
    return {};  // the tile lies beyond the terrain
  }
  // A metre of slack below and an agent's height plus a metre above keep the terrain's spans
  // inside the raster.
  config.bmin[1] = minY - 1.0f;
  config.bmax[1] = maxY + input.agent.height + 1.0f;

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin,
                                     config.bmax, config.cs, config.ch)) {
    return Fail(ctx, "heightfield");
  }
  if (!detail::RasterizeTerrain(ctx, input.terrain, config.walkableSlopeAngle, *solid)) {
    return Fail(ctx, "rasterising");
  }
  // One span per column and nothing overhead: Recast's span filters have nothing to find, and
  // its ledge filter would only cap slopes below the agent's maxSlope (at climb / 2 cells).

  std::unique_ptr<rcCompactHeightfield, CompactFree> open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, *solid,
                                          *open)) {
    return Fail(ctx, "compacting");
  }
  // The compact form holds all that later steps need, so this memory goes back early; several
  // tiles are in work at once.
  solid.reset();
  // Footprints go in before erosion, so the agent radius keeps agents off trunks too.
  MarkObstacles(input, bins, tile, ctx, *open);
  if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *open)) {
    return Fail(ctx, "erosion");
  }
  // The regions grow from the distance field, so it has to be built first and after erosion.
  if (!rcBuildDistanceField(&ctx, *open) ||
      !rcBuildRegions(&ctx, *open, config.borderSize, config.minRegionArea,
                      config.mergeRegionArea)) {
    return Fail(ctx, "regions");
  }
  std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *open, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return Fail(ctx, "contours");
  }
  // Happens when obstacles, slope or the minimum region size leave nothing walkable.
  if (contours->nconts == 0) {
    return {};
  }
  std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *polys)) {
    return Fail(ctx, "polygons");
  }
  std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
  // Takes its heights from the compact heightfield, which therefore has to live until here.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return Fail(ctx, "detail mesh");
  }
  if (polys->npolys == 0) {
    return {};
  }
  // A polygon number past this limit would not fit the bits left for it in a reference.
  if (polys->npolys > layout.maxPolys) {
    TileResult result;
    result.problem = std::to_string(polys->npolys) + " polygons, at most " +
                     std::to_string(layout.maxPolys) + " fit a tile";
    return result;
  }
  // One kind of ground for now: area 0, flag bit 0 (what SamplePosition's area mask selects).
  for (int i = 0; i < polys->npolys; ++i) {
    polys->areas[i] = 0;
    // A query filter passes only polygons that share a flag with its mask, so with flags of 0 no
    // search would find them.
    polys->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the cell counts of the same names in config.
  params.walkableHeight = input.agent.height;
  params.walkableRadius = input.agent.radius;
  params.walkableClimb = input.agent.maxClimb;
  params.tileX = tx;
  // Detour numbers tiles in x and y, and its y is our z.
  params.tileY = tz;
  params.tileLayer = 0;
  // These are the tile's own bounds, without the border.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    TileResult result;
    result.problem = "Detour tile data failed (" + std::to_string(polys->nverts) + " vertices)";
    return result;
  }
  TileResult result;
  result.bytes.assign(data, data + size);
  // Detour allocated the block, so its own dtFree has to release it once the bytes are copied.
  dtFree(data);
  return result;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

std::string CheckTerrain(const Heightfield& t) {
  // Two samples each way make the smallest terrain, a single cell.
  if (t.columns < 2 || t.rows < 2) {
    return "terrain.columns and terrain.rows must be >= 2";
  }
  if (!Positive(t.cellSize)) {
    return "terrain.cellSize must be > 0";
  }
  if (!Finite(t.origin)) {
    return "terrain.origin must be finite";
  }
  // Multiplied in 64 bits, so large counts cannot overflow and match by accident.
  const std::int64_t expected = static_cast<std::int64_t>(t.columns) * t.rows;
  if (static_cast<std::int64_t>(t.heights.size()) != expected) {
    return "terrain.heights holds " + std::to_string(t.heights.size()) + " values, expected " +
           std::to_string(expected) + " (columns x rows)";
  }
  float low = INFINITY;
  float high = -INFINITY;
  for (std::size_t i = 0; i < t.heights.size(); ++i) {
    if (!std::isfinite(t.heights[i])) {
      return "terrain.heights[" + std::to_string(i) + "] is not finite";
    }
    low = std::min(low, t.heights[i]);
    high = std::max(high, t.heights[i]);
  }
  // Recast stores span heights in 13 bits of cell height.
  if (high - low > static_cast<float>(RC_SPAN_MAX_HEIGHT) * kNavCellHeight * 0.9f) {
    return "terrain.heights span more than " +
           std::to_string(static_cast<int>(RC_SPAN_MAX_HEIGHT * kNavCellHeight * 0.9f)) + " m";
  }
  const int tilesX = TilesAlong(static_cast<float>(t.columns - 1) * t.cellSize);
  const int tilesZ = TilesAlong(static_cast<float>(t.rows - 1) * t.cellSize);
  if (tilesX * std::int64_t{tilesZ} > (1 << kMaxTileBits)) {
    return "terrain covers " + std::to_string(tilesX * std::int64_t{tilesZ}) + " tiles, at most " +
           std::to_string(1 << kMaxTileBits);
  }
  // The whole grid of tiles, not just the terrain under it.
  const double tileWorld = double{kNavTileCells} * kNavCellSize;
  // Terrain that is 2.5 tiles wide is measured as 3. Heights are relative to origin.y, so it is
  // added to the lowest and the highest.
  const double reach[] = {t.origin.x,
                          t.origin.z,
                          t.origin.x + tilesX * tileWorld,
                          t.origin.z + tilesZ * tileWorld,
                          double{t.origin.y} + low,
                          double{t.origin.y} + high};
  for (double v : reach) {
    if (std::abs(v) > kNavWorldLimit) {
      return "terrain must lie within " + std::to_string(static_cast<int>(kNavWorldLimit)) +
             " m of the world origin";
    }
  }
  return {};
}

std::string CheckAgent(const NavAgentSettings& a) {
  if (!std::isfinite(a.radius) || a.radius < 0.05f || a.radius > 5.0f) {
    return "agent.radius must be 0.05 to 5 m";
  }
  // Recast needs a walkable height of at least 3 cells.
  if (!Positive(a.height) || a.height < 3.0f * kNavCellHeight) {
    return "agent.height must be at least 0.3 m";
  }
  if (!std::isfinite(a.maxClimb) || a.maxClimb < 0.0f) {
    return "agent.maxClimb must be >= 0";
  }
  if (!std::isfinite(a.maxSlope) || a.maxSlope < 0.0f || a.maxSlope > 89.0f) {
    return "agent.maxSlope must be 0 to 89 degrees";
  }
  return {};
}

}  // namespace

// Returns the first problem found, or an empty string for good input. Names the field or the index
// of the obstacle, so a caller can show the text as it is.
std::string CheckNavBuildInput(const NavBuildInput& input) {
  if (std::string problem = CheckTerrain(input.terrain); !problem.empty()) {
    return problem;
  }
  if (std::string problem = CheckAgent(input.agent); !problem.empty()) {
    return problem;
  }
  for (std::size_t i = 0; i < input.cylinders.size(); ++i) {
    const NavCylinder& c = input.cylinders[i];
    if (!Finite(c.base) || !Positive(c.radius) || !Positive(c.height)) {
      return "cylinders[" + std::to_string(i) + "] needs a finite base, radius > 0, height > 0";
    }
  }
  for (std::size_t i = 0; i < input.boxes.size(); ++i) {
    const NavBox& b = input.boxes[i];
    if (!Finite(b.base) || !Positive(b.halfSize.x) || !Positive(b.halfSize.y) ||
        !Positive(b.height) || !std::isfinite(b.yawDegrees)) {
      return "boxes[" + std::to_string(i) +
             "] needs a finite base and yaw, half sizes > 0, height > 0";
    }
  }
  return {};
}

NavBuildOutput BuildNavMesh(const NavBuildInput& input, int threads) {
  if (const std::string problem = CheckNavBuildInput(input); !problem.empty()) {
    AssertionFailed("navigation build input: " + problem);
    return {};
  }
  TG_ASSERT(threads >= 1 && threads <= kMaxThreads, "BuildNavMesh needs 1 to 64 threads");
  // At least one is left, so the calling thread always takes part.
  threads = std::clamp(threads, 1, kMaxThreads);

  const Layout layout = MakeLayout(input);
  const TileObstacles bins = BinObstacles(input, layout);
  const int tileCount = layout.tilesX * layout.tilesZ;
  // Sized before the workers start: each writes only the elements of the tiles it drew, so no lock
  // is needed and nothing moves.
  std::vector<TileResult> results(static_cast<std::size_t>(tileCount));

  // Each tile depends on the input alone, so which worker builds it changes nothing.
  std::atomic<int> next{0};
  std::mutex errorMutex;
  std::exception_ptr error;
  auto work = [&] {
    try {
      // One context for each worker, because doLog writes to it without a lock.
      BuildContext ctx;
      // fetch_add hands each number out once; a worker that draws one past the end is done.
      for (int tile = next.fetch_add(1); tile < tileCount; tile = next.fetch_add(1)) {
        results[static_cast<std::size_t>(tile)] = BuildTile(input, layout, bins, tile, ctx);
      }
    } catch (...) {
      // An exception leaving a thread would end the program, so the first is kept for the caller.
      // Setting next to the end stops the others after the tile they are on.
      std::lock_guard lock(errorMutex);
      if (!error) {
        error = std::current_exception();
      }
      next = tileCount;
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  // Starts at 1 because the calling thread is a worker too: 4 threads mean 3 helpers.
  for (int i = 1; i < threads; ++i) {
    helpers.emplace_back(work);
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (error) {
    // Only after the joins: the helpers use locals of this function, and destroying a running
    // std::thread ends the program.
    std::rethrow_exception(error);
  }

  NavBuildOutput output;
  NavMeshData& mesh = output.mesh;
  mesh.origin = layout.origin;
  mesh.tileSize = layout.tileWorld;
  mesh.tilesX = layout.tilesX;
  mesh.tilesZ = layout.tilesZ;
  mesh.maxPolysPerTile = layout.maxPolys;
  for (int tile = 0; tile < tileCount; ++tile) {
    TileResult& result = results[static_cast<std::size_t>(tile)];
    const int tx = tile % layout.tilesX;
    const int tz = tile / layout.tilesX;
    if (!result.problem.empty()) {
      // The other tiles are still returned, so one bad tile leaves a hole in the mesh and a line
      // in the log.
      output.problems.push_back("tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                                "): " + result.problem);
    } else if (!result.bytes.empty()) {
      mesh.tiles.push_back({tx, tz, std::move(result.bytes)});
    }
  }
  return output;
}

}  // namespace engine
