#pragma once
/// Base of scene components the player can look at and use.

#include "engine/core/Component.h"
#include "survival/events/PlayerEventHandler.h"

namespace Thornvale {

/// Derive as `class Door : public engine::Behaviour<Door, InteractableObject>`. Every operation
/// does nothing here; `player` is the hub of the player looking at or using the object.
class InteractableObject : public engine::Component {
 public:
  virtual void OnRaycastStart(PlayerEventHandler& player) { (void)player; }
  virtual void OnRaycastUpdate(PlayerEventHandler& player) { (void)player; }
  virtual void OnRaycastEnd(PlayerEventHandler& player) { (void)player; }
  virtual void OnInteract(PlayerEventHandler& player) { (void)player; }
  virtual void OnInteractHold(PlayerEventHandler& player) { (void)player; }

 protected:
  InteractableObject() = default;
  InteractableObject(const InteractableObject& other) = default;
};

}  // namespace Thornvale
