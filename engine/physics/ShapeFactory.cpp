/*
 * Turns a collider's shape description and its object's world scale into a Bullet shape, plus the
 * offset from the object's origin to the shape's. Scale is baked into the sizes here, so a
 * different scale needs a new shape. Sizes are checked before Bullet sees them, and a bad one
 * yields nullopt. A terrain shape points into the grid's own heights, so the result carries shared
 * ownership of that grid too.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::detail {

namespace {

// Bullet keeps convex shapes a margin apart; its default (4 cm) would swallow small boxes.
constexpr float kConvexMargin = 0.04f;
// Cells per accelerator chunk: the ground-ray path skips whole chunks by their height range.
constexpr int kTerrainChunkCells = 16;

bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

// The grid must hold at least one height, since the lowest and highest are dereferenced;
// BuildShape checks IsValid first. Overwrites the offset made from the collider's centre. With 3
// columns and a cell size of 2, the offset's x is the grid origin's x plus 2, the middle of a 4 m
// span.
std::unique_ptr<btCollisionShape> BuildTerrain(const Heightfield& grid, glm::vec3& offset) {
  const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(
      grid.columns, grid.rows, grid.heights.data(), *low, *high, 1, false);
  // Spreads the samples by the cell size in x and z only; heights stay in metres, untouched by the
  // object's scale.
  terrain->setLocalScaling(btVector3(grid.cellSize, 1.0f, grid.cellSize));
  terrain->buildAccelerator(kTerrainChunkCells);
  // Bullet centres the grid on its bounds; ours starts at the grid's origin in the object.
  offset = grid.origin + glm::vec3(static_cast<float>(grid.columns - 1) * grid.cellSize * 0.5f,
                                   (*low + *high) * 0.5f,
                                   static_cast<float>(grid.rows - 1) * grid.cellSize * 0.5f);
  return terrain;
}

}  // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

std::optional<BuiltShape> BuildShape(const ColliderShape& shape, glm::vec3 scale,
                                     glm::vec3 center) {
  // Sizes take the scale's magnitude while the offset keeps its sign: a scale of -2 doubles a box
  // and moves a centre at 1 to -2.
  const glm::vec3 size = glm::abs(scale);
  BuiltShape built;
  built.offset = center * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = shape.halfExtents * size;
      if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z)) {
        return std::nullopt;
      }
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      // A smallest half extent of 0.1 gets a margin of 0.02; from 0.2 upwards the 0.04 cap
      // applies.
      box->setMargin(std::min(kConvexMargin, 0.2f * std::min({half.x, half.y, half.z})));
      built.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float radius = shape.radius * std::max({size.x, size.y, size.z});
      if (!Positive(radius)) {
        return std::nullopt;
      }
      built.shape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const float radius = shape.radius * std::max(size.x, size.z);
      const float height = shape.height * size.y;
      // Height need only be finite: radius 0.5 and height 2 leave a straight part of 1, while a
      // height under 1 is clamped to zero, leaving a sphere.
      if (!Positive(radius) || !std::isfinite(height)) {
        return std::nullopt;
      }
      // Bullet's capsule height is the straight part between the two caps.
      built.shape =
          std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
      break;
    }
    case ColliderShape::Kind::Terrain: {
      if (!shape.heightfield || !shape.heightfield->IsValid()) {
        return std::nullopt;
      }
      built.heightfield = shape.heightfield;
      built.shape = BuildTerrain(*shape.heightfield, built.offset);
      break;
    }
  }
  return built;
}

}  // namespace engine::detail
