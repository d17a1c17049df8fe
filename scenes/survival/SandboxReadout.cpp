/*
 * Polls the player, the agent group and the inventory on each Update and writes the results to
 * text labels. Deaths and respawns are counted from events instead: Awake subscribes to them, and
 * the private counters carry the totals to Update. Each label is optional and is skipped when
 * unset.
 */
#include "scenes/survival/SandboxReadout.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "survival/items/InventoryController.h"

namespace scenes {

void SandboxReadout::Awake() {
  if (Thornvale::PlayerEventHandler* player = Player()) {
    player->Death.AddListener(this, &SandboxReadout::On_Death);
    player->Respawn.AddListener(this, &SandboxReadout::On_Respawn);
  }
}

void SandboxReadout::Update() {
  Thornvale::PlayerEventHandler* player = Player();
  // Without a player the labels keep their last text.
  if (!player) {
    return;
  }
  if (healthText) {
    // Rounded to the nearest whole number, not cut: 49.6 reads as 50.
    healthText->text =
        "Health " + std::to_string(static_cast<int>(std::round(player->Health.Get())));
  }
  if (deathsText) {
    deathsText->text =
        "Deaths " + std::to_string(deaths_) + ", respawns " + std::to_string(respawns_);
  }
  if (closeText && group) {
    int close = 0;
    for (auto* agent : group->GetObject().GetComponentsInChildren<Thornvale::AIEventHandler>()) {
      // The comparison is strict, so an agent exactly 3 metres away is not counted.
      if (glm::distance(agent->GetTransform().Position(), player->GetTransform().Position()) <
          kCloseDistance) {
        ++close;
      }
    }
    closeText->text = "Close " + std::to_string(close);
  }
  auto* inventory = Thornvale::InventoryController::Instance(GetEngine());
  if (axesText && inventory) {
    axesText->text =
        "Axes " +
        std::to_string(inventory->FindContainer(Thornvale::InventoryController::kInventory)
                           ->Count("Stone Axe"));
  }
}

}  // namespace scenes
