#pragma once
/// The ground's colours seen from above, made once per world for the minimap: a grid of
/// colours over the world's square, blended between samples when read.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

/// Sample (x, z) is the colour at world point origin + (x, z) × cellSize.
struct MinimapGround {
  /// World x and z of sample (0, 0), metres.
  glm::vec2 origin{0.0f};
  /// Metres between neighbouring samples, > 0.
  float cellSize = 1.0f;
  /// Samples along +X and along +Z, each >= 1 when there is any ground.
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  /// columns × rows colours, row by row (Z major), each channel 0..1.
  std::vector<glm::vec3> colours;
  /// What lies off the grid.
  glm::vec3 beyond{0.12f, 0.12f, 0.12f};

  /// The colour at world point `at` (x, z), blended between the four nearest samples; `beyond`
  /// off the grid and when the grid is empty or its sizes disagree.
  glm::vec3 ColourAt(glm::vec2 at) const;
};

}  // namespace game
