#include "engine/nav/TerrainRaster.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace engine::detail {
namespace {

// The terrain in grid units (one unit per sample spacing). Each grid square splits along the
// diagonal from (c + 1, r) to (c, r + 1), as Bullet's heightfield collider splits it.
class Grid {
 public:
  explicit Grid(const Heightfield& terrain) : t_(terrain) {}

  float Sample(int c, int r) const {
    return t_.origin.y + t_.heights[static_cast<std::size_t>(r) * t_.columns + c];
  }

  float HeightAt(float gx, float gz) const {
    gx = std::clamp(gx, 0.0f, static_cast<float>(t_.columns - 1));
    gz = std::clamp(gz, 0.0f, static_cast<float>(t_.rows - 1));
    const int c = std::min(static_cast<int>(gx), t_.columns - 2);
    const int r = std::min(static_cast<int>(gz), t_.rows - 2);
    const float u = gx - static_cast<float>(c);
    const float v = gz - static_cast<float>(r);
    if (u + v <= 1.0f) {
      const float h00 = Sample(c, r);
      return h00 + (Sample(c + 1, r) - h00) * u + (Sample(c, r + 1) - h00) * v;
    }
    const float h11 = Sample(c + 1, r + 1);
    return h11 + (Sample(c, r + 1) - h11) * (1.0f - u) + (Sample(c + 1, r) - h11) * (1.0f - v);
  }

  // Whether the lower (u + v <= 1) or upper triangle of square (c, r) is gentle enough. Its
  // normal's up share is spacing / |(spacing, rise x, rise z)|, compared without the root.
  bool Gentle(int c, int r, bool upper, float cosSquared) const {
    float riseX;
    float riseZ;
    if (upper) {
      riseX = Sample(c + 1, r + 1) - Sample(c, r + 1);
      riseZ = Sample(c + 1, r + 1) - Sample(c + 1, r);
    } else {
      riseX = Sample(c + 1, r) - Sample(c, r);
      riseZ = Sample(c, r + 1) - Sample(c, r);
    }
    const float s2 = t_.cellSize * t_.cellSize;
    return s2 > cosSquared * (s2 + riseX * riseX + riseZ * riseZ);
  }

  int Columns() const { return t_.columns; }
  int Rows() const { return t_.rows; }

 private:
  const Heightfield& t_;
};

// Whether the triangles of each grid square are gentle enough, worked out once per tile: a
// square is touched by ten cells or so. Bit 0: the lower triangle, bit 1: the upper one.
class Gentleness {
 public:
  Gentleness(const Grid& grid, const rcHeightfield& solid, float spacing, glm::vec2 origin,
             float cosSquared) {
    c0_ = Clamp(std::floor((solid.bmin[0] - origin.x) / spacing), grid.Columns());
    r0_ = Clamp(std::floor((solid.bmin[2] - origin.y) / spacing), grid.Rows());
    const int c1 = Clamp(std::ceil((solid.bmax[0] - origin.x) / spacing), grid.Columns());
    const int r1 = Clamp(std::ceil((solid.bmax[2] - origin.y) / spacing), grid.Rows());
    across_ = c1 - c0_ + 1;
    down_ = r1 - r0_ + 1;
    flags_.resize(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_));
    for (int r = r0_; r <= r1; ++r) {
      for (int c = c0_; c <= c1; ++c) {
        flags_[Index(c, r)] =
            static_cast<unsigned char>((grid.Gentle(c, r, false, cosSquared) ? 1 : 0) |
                                       (grid.Gentle(c, r, true, cosSquared) ? 2 : 0));
      }
    }
  }

  // Every triangle the cell [gx0, gx1] x [gz0, gz1] (grid units) touches is gentle.
  bool Cell(float gx0, float gz0, float gx1, float gz1) const {
    const int c0 = std::max(c0_, static_cast<int>(std::floor(gx0)));
    const int r0 = std::max(r0_, static_cast<int>(std::floor(gz0)));
    const int c1 = std::min(c0_ + across_ - 1, static_cast<int>(std::ceil(gx1)) - 1);
    const int r1 = std::min(r0_ + down_ - 1, static_cast<int>(std::ceil(gz1)) - 1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        const unsigned char flags = flags_[Index(c, r)];
        const float u0 = std::max(0.0f, gx0 - static_cast<float>(c));
        const float v0 = std::max(0.0f, gz0 - static_cast<float>(r));
        const float u1 = std::min(1.0f, gx1 - static_cast<float>(c));
        const float v1 = std::min(1.0f, gz1 - static_cast<float>(r));
        if ((u0 + v0 < 1.0f && (flags & 1) == 0) || (u1 + v1 > 1.0f && (flags & 2) == 0)) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  // Squares run from 0 to count - 2.
  static int Clamp(float square, int samples) {
    return std::clamp(static_cast<int>(square), 0, samples - 2);
  }
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(r - r0_) * static_cast<std::size_t>(across_) +
           static_cast<std::size_t>(c - c0_);
  }

  int c0_ = 0;
  int r0_ = 0;
  int across_ = 1;
  int down_ = 1;
  std::vector<unsigned char> flags_;
};

}  // namespace

float TerrainHeightAt(const Heightfield& terrain, float x, float z) {
  return Grid(terrain).HeightAt((x - terrain.origin.x) / terrain.cellSize,
                                (z - terrain.origin.z) / terrain.cellSize);
}

bool TerrainHeightRange(const Heightfield& terrain, float x0, float z0, float x1, float z1,
                        float& low, float& high) {
  const float sp = terrain.cellSize;
  const float last = static_cast<float>(terrain.columns - 1);
  const float lastRow = static_cast<float>(terrain.rows - 1);
  const float gx0 = std::max(0.0f, std::floor((x0 - terrain.origin.x) / sp));
  const float gx1 = std::min(last, std::ceil((x1 - terrain.origin.x) / sp));
  const float gz0 = std::max(0.0f, std::floor((z0 - terrain.origin.z) / sp));
  const float gz1 = std::min(lastRow, std::ceil((z1 - terrain.origin.z) / sp));
  if (gx1 <= gx0 || gz1 <= gz0) {
    return false;
  }
  const Grid grid(terrain);
  low = INFINITY;
  high = -INFINITY;
  for (int r = static_cast<int>(gz0); r <= static_cast<int>(gz1); ++r) {
    for (int c = static_cast<int>(gx0); c <= static_cast<int>(gx1); ++c) {
      low = std::min(low, grid.Sample(c, r));
      high = std::max(high, grid.Sample(c, r));
    }
  }
  return true;
}

bool RasterizeTerrain(rcContext& ctx, const Heightfield& terrain, float maxSlopeDegrees,
                      rcHeightfield& solid) {
  const Grid grid(terrain);
  const float cosine = std::cos(glm::radians(maxSlopeDegrees));
  const float cosSquared = cosine * cosine;
  const float step = solid.cs / terrain.cellSize;
  const Gentleness gentle(grid, solid, terrain.cellSize, {terrain.origin.x, terrain.origin.z},
                          cosSquared);
  const float lastColumn = static_cast<float>(terrain.columns - 1);
  const float lastRow = static_cast<float>(terrain.rows - 1);
  for (int z = 0; z < solid.height; ++z) {
    const float gz0 =
        (solid.bmin[2] + static_cast<float>(z) * solid.cs - terrain.origin.z) / terrain.cellSize;
    const float gz1 = gz0 + step;
    const float centreZ = gz0 + 0.5f * step;
    if (centreZ < 0.0f || centreZ > lastRow) {
      continue;
    }
    for (int x = 0; x < solid.width; ++x) {
      const float gx0 =
          (solid.bmin[0] + static_cast<float>(x) * solid.cs - terrain.origin.x) / terrain.cellSize;
      const float gx1 = gx0 + step;
      const float centreX = gx0 + 0.5f * step;
      if (centreX < 0.0f || centreX > lastColumn) {
        continue;
      }
      // The ground at the cell centre is the cell's floor: that is where the detail mesh reads
      // its heights, so the mesh follows the terrain instead of its highest bumps. Recast lifts
      // the detail mesh by one cell height, so the floor goes one lower. Below it the column is
      // solid down to the field's floor.
      const float centre = grid.HeightAt(centreX, centreZ);
      const long cells = std::lround((centre - solid.bmin[1]) / solid.ch) - 1;
      const int top = static_cast<int>(std::clamp(cells, 1L, long{RC_SPAN_MAX_HEIGHT}));
      const unsigned char area = gentle.Cell(gx0, gz0, gx1, gz1) ? RC_WALKABLE_AREA : RC_NULL_AREA;
      // The column's only span, so there is nothing to merge with.
      if (!rcAddSpan(&ctx, solid, x, z, 0, static_cast<unsigned short>(top), area, 0)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine::detail
