/*
 * Keeps one bit mask per layer and writes each pair into both rows, so Meet can read a single row
 * whichever way round it is asked.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

LayerMask Bit(int layer) { return 1u << layer; }

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { meets_.fill(kAllLayers); }

bool LayerCollisionMatrix::Meet(int a, int b) const {
  // The range check comes first because `a` indexes the array.
  return InRange(a) && InMask(meets_[static_cast<std::size_t>(a)], b);
}

void LayerCollisionMatrix::SetMeet(int a, int b, bool meet) {
  if (!InRange(a) || !InRange(b)) {
    return;
  }
  LayerMask& rowA = meets_[static_cast<std::size_t>(a)];
  LayerMask& rowB = meets_[static_cast<std::size_t>(b)];
  if (meet) {
    // Letting layers 3 and 5 meet sets bit 5 in row 3 and bit 3 in row 5.
    rowA |= Bit(b);
    rowB |= Bit(a);
  } else {
    rowA &= ~Bit(b);
    rowB &= ~Bit(a);
  }
}

bool LayerCollisionMatrix::KinematicApartFromStatic(int layer) const {
  return InMask(apartFromStatic_, layer);
}

void LayerCollisionMatrix::SetKinematicApartFromStatic(int layer, bool apart) {
  if (!InRange(layer)) {
    return;
  }
  apartFromStatic_ = apart ? (apartFromStatic_ | Bit(layer)) : (apartFromStatic_ & ~Bit(layer));
}

}  // namespace engine
