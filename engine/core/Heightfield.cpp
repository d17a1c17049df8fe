/*
 * Checks a height grid and reads ground heights from it, per sample or blended between samples;
 * the readers don't check the grid themselves, so it must already satisfy IsValid.
 */
#include "engine/core/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Heightfield::IsValid() const {
  // Written as a negated comparison so that a NaN cell size fails too.
  if (columns < 2 || rows < 2 || !(cellSize > 0.0f) || !std::isfinite(cellSize)) {
    return false;
  }
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    return false;
  }
  if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return false;
  }
  return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float Heightfield::Sample(std::int32_t x, std::int32_t z) const {
  x = std::clamp(x, 0, columns - 1);
  z = std::clamp(z, 0, rows - 1);
  return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(x)];
}

float Heightfield::HeightAt(float x, float z) const {
  // Grid units: with origin.x 0 and cellSize 2, x = 3 gives gx 1.5, so ix 1 and tx 0.5.
  const float gx = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1));
  const float gz = std::clamp((z - origin.z) / cellSize, 0.0f, static_cast<float>(rows - 1));
  const auto ix = static_cast<std::int32_t>(std::floor(gx));
  const auto iz = static_cast<std::int32_t>(std::floor(gz));
  const float tx = gx - static_cast<float>(ix);
  const float tz = gz - static_cast<float>(iz);
  // On the last column or row, Sample clamps the + 1 neighbour back onto the edge, so no read
  // leaves the grid.
  const float near = Sample(ix, iz) + (Sample(ix + 1, iz) - Sample(ix, iz)) * tx;
  const float far = Sample(ix, iz + 1) + (Sample(ix + 1, iz + 1) - Sample(ix, iz + 1)) * tx;
  return origin.y + near + (far - near) * tz;
}

}  // namespace engine
