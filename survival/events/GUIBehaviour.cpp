/*
 * Reaches the player in two steps: from an interface component to its nearest controller, then to
 * the hub that controller stored in Awake.
 */
#include "survival/events/GUIBehaviour.h"

#include "engine/core/Engine.h"
#include "survival/events/GameController.h"

namespace Thornvale::GUISystem {

void GUIController::Awake() { Player = GameController::LocalPlayer(GetEngine()); }

GUIController* GUIBehaviour::Controller() const {
  // A failed search leaves the handle empty, so the next call searches again.
  if (!m_Controller) {
    m_Controller = GetObject().GetComponentInParent<GUIController>();
  }
  return m_Controller.Get();
}

PlayerEventHandler* GUIBehaviour::Player() const {
  GUIController* controller = Controller();
  return controller ? controller->Player.Get() : nullptr;
}

}  // namespace Thornvale::GUISystem
