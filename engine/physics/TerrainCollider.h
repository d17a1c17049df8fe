#pragma once
/// The ground: a collider over a heightfield.

#include <memory>

#include "engine/core/Heightfield.h"
#include "engine/physics/Collider.h"

namespace engine {

/// Ground heights from a Heightfield placed in the object's space (its origin is an offset
/// from the object's position); the object's rotation applies, its scale and `center` do not.
/// A terrain without a valid grid stays out of the world (logged once when it tries to join).
class TerrainCollider : public Behaviour<TerrainCollider, Collider> {
 public:
  static void Describe(TypeBuilder<TerrainCollider>& type) {
    DescribeCollider(type.Name("TerrainCollider"));
  }

  /// Replaces the grid; a collider already in the world keeps its old shape until it rejoins.
  /// Copies made by Instantiate share the grid.
  void SetHeightfield(Heightfield heightfield);
  /// The grid, or null before SetHeightfield.
  const std::shared_ptr<const Heightfield>& GetHeightfield() const { return heightfield_; }

  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const Heightfield> heightfield_;
};

}  // namespace engine
