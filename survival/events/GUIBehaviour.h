#pragma once
/// Interface components of the framework reach the player through the nearest interface
/// controller above them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/PlayerEventHandler.h"

namespace Thornvale::GUISystem {

/// The root of a player's interface: takes the local player at its creation.
class GUIController : public engine::Behaviour<GUIController> {
 public:
  /// The player this interface shows; null when there was none at creation.
  engine::Ref<PlayerEventHandler> Player;

  static void Describe(engine::TypeBuilder<GUIController>& type) { type.Name("GUIController"); }

  void Awake() override;
};

/// A component of a player's interface.
class GUIBehaviour : public engine::Component {
 public:
  /// The nearest interface controller at this object or above (cached), or null.
  GUIController* Controller() const;
  /// The controller's player, or null without a controller.
  PlayerEventHandler* Player() const;

 protected:
  GUIBehaviour() = default;
  GUIBehaviour(const GUIBehaviour& other) : Component(other) {}

 private:
  mutable engine::Ref<GUIController> m_Controller;
};

}  // namespace Thornvale::GUISystem
