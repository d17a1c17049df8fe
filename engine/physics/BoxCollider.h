#pragma once
/// A box-shaped collider.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

/// A box around `center`, aligned with its object's axes.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  /// Edge lengths along the local axes, metres, each > 0 (scaled with the object).
  glm::vec3 size{1.0f};

  static void Describe(TypeBuilder<BoxCollider>& type) {
    DescribeCollider(type.Name("BoxCollider")).Field("size", &BoxCollider::size);
  }

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = size * 0.5f;
    return shape;
  }
};

}  // namespace engine
