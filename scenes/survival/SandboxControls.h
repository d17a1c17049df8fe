#pragma once
/// The survival sandbox's test buttons: hurt the player, queue a stone axe.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/PlayerEventHandler.h"

namespace scenes {

class SandboxControls : public engine::Behaviour<SandboxControls> {
 public:
  /// Health taken by one press of "btnHurt".
  static constexpr float kHurtDamage = 50.0f;

  engine::Ref<Thornvale::PlayerEventHandler> player;

  static void Describe(engine::TypeBuilder<SandboxControls>& type) {
    type.Name("SandboxControls")
        .Field("player", &SandboxControls::player)
        .Operation("btnHurt", &SandboxControls::btnHurt)
        .Operation("btnCraftAxe", &SandboxControls::btnCraftAxe);
  }

  /// Hurts the player by kHurtDamage, from ahead and to its left.
  void btnHurt();
  /// Asks the player's inventory to craft one stone axe.
  void btnCraftAxe();
};

}  // namespace scenes
