#pragma once
/// Which layers meet in the simulation: the game fills one in and hands it to Physics.

#include <array>

#include "engine/core/Layers.h"

namespace engine {

/// Pairs of layers whose colliders touch (contacts and trigger events), and layers whose
/// kinematic bodies never meet static geometry. Queries ignore it: they filter by their own
/// mask. A fresh matrix lets every layer meet every layer and static geometry.
class LayerCollisionMatrix {
 public:
  /// Every pair meets; nothing is kept apart from static geometry.
  LayerCollisionMatrix();

  /// Whether colliders on layers `a` and `b` (0 to 31) meet; the order does not matter.
  bool Meet(int a, int b) const;
  /// Lets layers `a` and `b` meet or keeps them apart (both directions); out-of-range layers
  /// are ignored.
  void SetMeet(int a, int b, bool meet);

  /// Whether kinematic bodies on `layer` pass through static, solid geometry (terrain, trees,
  /// rocks). Static triggers still hear them, and a body on it that turns dynamic lands on
  /// the ground as any other.
  bool KinematicApartFromStatic(int layer) const;
  /// Keeps the kinematic bodies of `layer` out of static geometry (or lets them back in).
  void SetKinematicApartFromStatic(int layer, bool apart);

 private:
  std::array<LayerMask, kLayerCount> meets_;
  LayerMask apartFromStatic_ = 0;
};

}  // namespace engine
