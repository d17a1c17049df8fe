/*
 * Keeps the terrain's grid behind a shared pointer to const, so a replaced grid lives on while a
 * shape holds it.
 */
#include "engine/physics/TerrainCollider.h"

#include <utility>

namespace engine {

void TerrainCollider::SetHeightfield(Heightfield heightfield) {
  heightfield_ = std::make_shared<const Heightfield>(std::move(heightfield));
}

ColliderShape TerrainCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Terrain;
  shape.heightfield = heightfield_;
  return shape;
}

}  // namespace engine
