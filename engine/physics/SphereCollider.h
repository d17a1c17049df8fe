#pragma once
/// A sphere-shaped collider.

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  /// Metres, > 0.
  float radius = 0.5f;

  static void Describe(TypeBuilder<SphereCollider>& type) {
    DescribeCollider(type.Name("SphereCollider")).Field("radius", &SphereCollider::radius);
  }

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
  }
};

}  // namespace engine
