#pragma once
/// A placeable part of a building, as far as its support probes need it: its own colliders.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Thornvale::Building {

class BuildingPiece : public engine::Behaviour<BuildingPiece> {
 public:
  /// The piece's own colliders.
  std::vector<engine::Ref<engine::Collider>> m_Colliders;

  static void Describe(engine::TypeBuilder<BuildingPiece>& type) { type.Name("BuildingPiece"); }

  /// Takes every collider on the piece's object and below it.
  void Awake() override;
  /// True when `collider` is one of the piece's own (by identity).
  bool HasCollider(const engine::Collider* collider) const;
};

}  // namespace Thornvale::Building
