#pragma once
/// Decides what the player looks at: a short ray from the centre of the view every frame,
/// published in the player's RaycastData, with look notifications for interactable objects;
/// and the tryer of the player's InteractOnce.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "survival/events/EntityBehaviour.h"

namespace Thornvale {

class RaycastManager : public engine::Behaviour<RaycastManager, PlayerBehaviour> {
 public:
  /// The player's view camera: the ray leaves its position along its forward axis, which is
  /// the line through the centre of the view.
  engine::Ref<engine::Object> m_WorldCamera;
  /// Reach of the ray, metres.
  float m_RayLength = 1.5f;
  /// Below this hit distance (metres) the player counts as close to an object.
  float m_TooCloseThreeshold = 1.0f;
  /// Layers the ray can hit.
  engine::LayerMask m_LayerMask = engine::kDefaultRaycastLayers;

  static void Describe(engine::TypeBuilder<RaycastManager>& type) {
    type.Name("RaycastManager")
        .Field("m_WorldCamera", &RaycastManager::m_WorldCamera)
        .Field("m_RayLength", &RaycastManager::m_RayLength)
        .Field("m_TooCloseThreeshold", &RaycastManager::m_TooCloseThreeshold);
  }

  /// Takes on InteractOnce and clears the view when the player starts to sleep.
  void Start() override;
  /// Casts the ray and tells the objects looked at.
  void Update() override;

  /// Uses the interactable object in view, if any; always approves.
  bool Try_InteractOnce();

 private:
  void On_SleepStart();
};

}  // namespace Thornvale
