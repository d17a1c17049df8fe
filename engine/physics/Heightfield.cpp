/*
 * Checks that a height grid is complete and finite.
 */
#include "engine/physics/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Heightfield::IsValid() const {
  // The negated comparison also turns away a NaN cell size.
  if (columns < 2 || rows < 2 || !(cellSize > 0.0f) || !std::isfinite(cellSize)) {
    return false;
  }
  // Multiplying as size_t avoids 32-bit signed overflow.
  if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return false;
  }
  return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

}  // namespace engine
