#pragma once
/// A regular grid of ground heights, the shape a TerrainCollider is built from.

#include <cstdint>
#include <vector>

namespace engine {

/// Heights in metres on a square grid: sample (x, z) lies `x * cellSize` along the object's +X
/// and `z * cellSize` along its +Z, at height `heights[z * columns + x]` above the object.
struct Heightfield {
  /// Samples along X, >= 2.
  std::int32_t columns = 0;
  /// Samples along Z, >= 2.
  std::int32_t rows = 0;
  /// Distance between neighbouring samples, metres, > 0.
  float cellSize = 1.0f;
  /// columns × rows heights, row by row (Z major), metres.
  std::vector<float> heights;

  /// True when the sizes agree and every height is finite.
  bool IsValid() const;
};

}  // namespace engine
