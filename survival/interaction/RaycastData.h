#pragma once
/// What the player's view ray hit in one frame.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "survival/interaction/InteractableObject.h"

namespace Thornvale {

/// A ray hit that may be kept past its frame: the collider is held by a handle.
struct RaycastHitInfo {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  engine::Ref<engine::Collider> collider;
};

struct RaycastData {
  /// The object of the collider that was hit.
  engine::Ref<engine::Object> HitObject;
  /// The enabled interactable component on that object when the ray hit it; reads null once it
  /// is destroyed (a pickup used up).
  engine::Ref<Thornvale::InteractableObject> InteractableObject;
  RaycastHitInfo HitInfo;

  explicit RaycastData(const engine::RaycastHit& hit);

  /// True while the interactable component hit is still there.
  bool ObjectIsInteractable() const { return static_cast<bool>(InteractableObject); }
};

}  // namespace Thornvale
