#pragma once
/// A regular grid of ground heights: what the terrain collider, the navigation mesh and the
/// generated world share.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// Sample (x, z) stands at origin + (x × cellSize, heights[z × columns + x], z × cellSize),
/// metres, in the space of whoever places the grid (the world, or a collider's object).
struct Heightfield {
  /// Samples along +X, >= 2.
  std::int32_t columns = 0;
  /// Samples along +Z, >= 2.
  std::int32_t rows = 0;
  /// Metres between neighbouring samples, > 0.
  float cellSize = 1.0f;
  /// Position of sample (0, 0) at height 0.
  glm::vec3 origin{0.0f};
  /// columns × rows heights, row by row (Z major), metres above origin.y.
  std::vector<float> heights;

  /// True when the sizes agree, the cell size is positive and every value is finite.
  bool IsValid() const;
  /// The height of sample (x, z), both clamped into the grid, metres above origin.y.
  float Sample(std::int32_t x, std::int32_t z) const;
  /// The ground height at (x, z) of the grid's space, blended between the four nearest
  /// samples and clamped to the grid's edge outside it; includes origin.y.
  float HeightAt(float x, float z) const;
};

}  // namespace engine
