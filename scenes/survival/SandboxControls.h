#pragma once
/// The survival sandbox's test buttons: hurt the player, queue a stone axe.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/ai/AIGroup.h"
#include "survival/events/PlayerEventHandler.h"

namespace scenes {

class SandboxControls : public engine::Behaviour<SandboxControls> {
 public:
  /// Health taken by one press of "btnHurt".
  static constexpr float kHurtDamage = 50.0f;

  engine::Ref<Thornvale::PlayerEventHandler> player;
  /// The camp whose agents strike the player's hits.
  engine::Ref<Thornvale::AI::AIGroup> group;

  static void Describe(engine::TypeBuilder<SandboxControls>& type) {
    type.Name("SandboxControls")
        .Field("player", &SandboxControls::player)
        .Field("group", &SandboxControls::group)
        .Operation("btnHurt", &SandboxControls::btnHurt)
        .Operation("btnCraftAxe", &SandboxControls::btnCraftAxe);
  }

  /// Hurts the player by kHurtDamage, from the camp's agent nearest to it, or from ahead and to
  /// its left when the camp has none.
  void btnHurt();
  /// Asks the player's inventory to craft one stone axe.
  void btnCraftAxe();
};

}  // namespace scenes
