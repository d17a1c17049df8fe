#include "game/hud/MinimapGround.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace game {

glm::vec3 MinimapGround::ColourAt(glm::vec2 at) const {
  if (columns < 1 || rows < 1 || cellSize <= 0.0f ||
      colours.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return beyond;
  }
  const glm::vec2 cell = (at - origin) / cellSize;
  // Half a cell of slack round the grid, so its edge samples cover their own cells.
  const glm::vec2 last(static_cast<float>(columns - 1), static_cast<float>(rows - 1));
  if (!(cell.x >= -0.5f && cell.y >= -0.5f && cell.x <= last.x + 0.5f && cell.y <= last.y + 0.5f)) {
    return beyond;
  }
  const glm::vec2 inside = glm::clamp(cell, glm::vec2(0.0f), last);
  const int x0 = static_cast<int>(std::floor(inside.x));
  const int z0 = static_cast<int>(std::floor(inside.y));
  const int x1 = std::min(x0 + 1, columns - 1);
  const int z1 = std::min(z0 + 1, rows - 1);
  const glm::vec2 t = inside - glm::vec2(static_cast<float>(x0), static_cast<float>(z0));
  const auto sample = [this](int x, int z) {
    return colours[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(x)];
  };
  const glm::vec3 near = glm::mix(sample(x0, z0), sample(x1, z0), t.x);
  const glm::vec3 far = glm::mix(sample(x0, z1), sample(x1, z1), t.x);
  return glm::mix(near, far, t.y);
}

}  // namespace game
