#pragma once
/// An upright capsule collider: tree trunks, the player's body.

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along the object's local Y axis.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
 public:
  /// Metres, > 0 (scaled with the larger of the object's X and Z scale).
  float radius = 0.5f;
  /// End to end along local Y, metres; below 2 × radius the capsule is a sphere.
  float height = 2.0f;

  static void Describe(TypeBuilder<CapsuleCollider>& type) {
    DescribeCollider(type.Name("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
  }

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
  }
};

}  // namespace engine
