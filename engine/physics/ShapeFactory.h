#pragma once
// Turns a collider's plain shape description into a Bullet shape. Private to engine/physics.

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

class btCollisionShape;

namespace engine::detail {

struct BuiltShape {
  BuiltShape();
  BuiltShape(BuiltShape&&) noexcept;
  ~BuiltShape();

  std::unique_ptr<btCollisionShape> shape;
  /// Where Bullet's shape origin sits from the object's origin, in the object's rotated frame.
  glm::vec3 offset{0.0f};
  /// Terrain only: the grid the shape reads in place.
  std::shared_ptr<const Heightfield> heightfield;
};

/// The Bullet shape for `shape` on an object of world scale `scale` with the collider's `center`;
/// nullopt when a size is not positive and finite or a grid is missing or malformed.
std::optional<BuiltShape> BuildShape(const ColliderShape& shape, glm::vec3 scale, glm::vec3 center);

}  // namespace engine::detail
