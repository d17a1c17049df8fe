#pragma once
/// A support probe of a building piece: a point in the piece's frame and a short direction; the
/// piece is supported there when a short ray touches a collider that is not its own.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"

namespace Thornvale::Building {

class BuildingPiece;

struct StabilityPoint {
  std::string m_Name;
  /// Where the probe starts, in the piece's local frame.
  glm::vec3 m_Position{0.0f};
  /// Which way it probes, in the piece's local frame.
  glm::vec3 m_Direction{0.0f, -1.0f, 0.0f};
  /// How far it probes, world metres.
  float m_Distance = 0.2f;

  StabilityPoint GetClone() const { return *this; }
  /// True when the probe touches, on the layers of `mask`, a non-trigger collider that is not
  /// one of `piece`'s own.
  bool IsStable(const BuildingPiece& piece, engine::LayerMask mask) const;
};

}  // namespace Thornvale::Building
