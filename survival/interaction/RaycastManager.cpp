/*
 * Each frame casts a ray from the camera, publishes the hit in the player's RaycastData and calls
 * the look operations of the interactable it carries. Try_InteractOnce casts nothing itself: it
 * uses whatever was published last. Going to sleep clears that value, so an interaction then finds
 * nothing until the next hit.
 */
#include "survival/interaction/RaycastManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "survival/interaction/RaycastData.h"

namespace Thornvale {

void RaycastManager::Start() {
  if (PlayerEventHandler* player = Player()) {
    player->InteractOnce.SetTryer(this, &RaycastManager::Try_InteractOnce);
    player->Sleep.AddStartListener(this, &RaycastManager::On_SleepStart);
  }
}

void RaycastManager::On_SleepStart() { Player()->RaycastData.Set(nullptr); }

bool RaycastManager::Try_InteractOnce() {
  PlayerEventHandler* player = Player();
  const auto& data = player->RaycastData.Get();
  if (data && data->ObjectIsInteractable()) {
    data->InteractableObject->OnInteract(*player);
  }
  return true;
}

void RaycastManager::Update() {
  PlayerEventHandler* player = Player();
  auto* physics = GetEngine().Find<engine::Physics>();
  if (!player || !physics || !m_WorldCamera) {
    return;
  }
  // Holds a share of the last frame's data, which Set below could otherwise release while it is
  // still being compared.
  const std::shared_ptr<const RaycastData> previous = player->RaycastData.Get();
  const engine::Transform& view = m_WorldCamera->GetTransform();
  const auto hit = physics->Raycast(view.Position(), view.Forward(), m_RayLength, m_LayerMask,
                                    engine::TriggerQuery::Ignore);
  if (hit) {
    auto data = std::make_shared<const RaycastData>(*hit);
    player->RaycastData.Set(data);
    // A component destroyed by a listener of RaycastData reads null here and is skipped.
    if (previous && data->ObjectIsInteractable() &&
        data->InteractableObject != previous->InteractableObject) {
      data->InteractableObject->OnRaycastStart(*player);
    } else if (data->ObjectIsInteractable()) {
      data->InteractableObject->OnRaycastUpdate(*player);
    }
  } else if (previous) {
    // An interactable destroyed while looked at counts as not interactable: it hears no end.
    if (previous->ObjectIsInteractable()) {
      // Runs before the value is cleared, so the object can still read the old hit from
      // RaycastData.
      previous->InteractableObject->OnRaycastEnd(*player);
    }
    player->RaycastData.Set(nullptr);
  }
  const auto& current = player->RaycastData.Get();
  // With the default of 1.0, a hit at 0.8 counts as close; one at exactly 1.0, or no hit, does
  // not.
  player->IsCloseToAnObject.Set(current && current->HitInfo.distance < m_TooCloseThreeshold);
}

}  // namespace Thornvale
