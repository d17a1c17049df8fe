/*
 * Casts a ray from a point on the piece and reports support at the first hit on a foreign
 * collider.
 */
#include "survival/building/StabilityPoint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "survival/building/BuildingPiece.h"

namespace Thornvale::Building {

bool StabilityPoint::IsStable(const BuildingPiece& piece, engine::LayerMask mask) const {
  auto* physics = piece.GetEngine().Find<engine::Physics>();
  if (!physics) {
    return false;
  }
  const engine::Transform& frame = piece.GetTransform();
  const glm::quat rotation = frame.Rotation();
  // The offset turns and scales with the piece; the direction only turns.
  const glm::vec3 origin = frame.Position() + rotation * (m_Position * frame.LossyScale());
  // Neither the direction nor m_Distance is scaled: at scale 2 an offset of 1 becomes 2, while a
  // reach of 0.2 stays 0.2.
  const glm::vec3 direction = rotation * m_Direction;
  // All hits are needed, since the piece's own collider may lie in front of the support.
  for (const engine::RaycastHit& hit :
       physics->RaycastAll(origin, direction, m_Distance, mask, engine::TriggerQuery::Ignore)) {
    if (!piece.HasCollider(hit.collider)) {
      return true;
    }
  }
  return false;
}

}  // namespace Thornvale::Building
