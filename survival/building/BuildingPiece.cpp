/*
 * Gathers the colliders of a piece once in Awake, so HasCollider can tell them from foreign ones
 * by pointer.
 */
#include "survival/building/BuildingPiece.h"

#include <algorithm>

namespace Thornvale::Building {

void BuildingPiece::Awake() {
  // Without this a repeated Awake would list each collider twice.
  m_Colliders.clear();
  for (engine::Collider* collider :
       GetObject().GetComponentsInChildren<engine::Collider>(/*includeInactive=*/true)) {
    m_Colliders.emplace_back(collider);
  }
}

bool BuildingPiece::HasCollider(const engine::Collider* collider) const {
  return collider && std::any_of(m_Colliders.begin(), m_Colliders.end(),
                                 [collider](const auto& own) { return own.Get() == collider; });
}

}  // namespace Thornvale::Building
