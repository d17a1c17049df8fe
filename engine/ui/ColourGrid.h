#pragma once
/// A grid of plain coloured cells over its object's RectTransform, one widget however many cells:
/// a map's ground painted from the world.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Fills its object's RectTransform with `columns` × `rows` equal cells laid edge to edge, each
/// drawn in its own colour. It never catches pointers.
class ColourGrid : public Behaviour<ColourGrid, Graphic> {
 public:
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  /// Opacity of every cell, 0..1.
  float alpha = 1.0f;
  /// Red, green, blue (each 0..1) of each cell, row by row from the bottom-left corner; the grid
  /// draws nothing while it holds another count than columns × rows.
  std::vector<glm::vec3> colours;

  static void Describe(TypeBuilder<ColourGrid>& type) {
    type.Name("ColourGrid")
        .Field("columns", &ColourGrid::columns)
        .Field("rows", &ColourGrid::rows)
        .Field("alpha", &ColourGrid::alpha);
  }

  bool IsRaycastTarget() const override { return false; }
};

}  // namespace engine
