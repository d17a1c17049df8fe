#include "scenes/survival/SandboxControls.h"

#include <glm/vec3.hpp>

#include "survival/items/InventoryController.h"

namespace scenes {

void SandboxControls::btnHurt() {
  if (player) {
    // From ahead and to the left, so the indicator has a side to show.
    const glm::vec3 from = player->GetTransform().Position() + glm::vec3(-3.0f, 0.0f, 3.0f);
    player->ChangeHealth.Try(Thornvale::HealthEventData(-kHurtDamage, nullptr, from));
  }
}

void SandboxControls::btnCraftAxe() {
  auto* inventory = Thornvale::InventoryController::Instance(GetEngine());
  if (inventory && inventory->m_Database) {
    inventory->CraftItem.Try(
        Thornvale::CraftData{inventory->m_Database->FindItemByName("Stone Axe"), 1});
  }
}

}  // namespace scenes
