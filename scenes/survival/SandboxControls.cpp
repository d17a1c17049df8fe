#include "scenes/survival/SandboxControls.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "survival/events/AIEventHandler.h"

#include "survival/items/InventoryController.h"

namespace scenes {

void SandboxControls::btnHurt() {
  if (!player) {
    return;
  }
  const glm::vec3 at = player->GetTransform().Position();
  glm::vec3 from = at + glm::vec3(-3.0f, 0.0f, 3.0f);  // ahead and to the left
  float nearest = std::numeric_limits<float>::infinity();
  if (group) {
    for (auto* agent : group->GetObject().GetComponentsInChildren<Thornvale::AIEventHandler>()) {
      const glm::vec3 where = agent->GetTransform().Position();
      if (glm::distance(where, at) < nearest) {
        nearest = glm::distance(where, at);
        from = where;
      }
    }
  }
  player->ChangeHealth.Try(Thornvale::HealthEventData(-kHurtDamage, nullptr, from));
}

void SandboxControls::btnCraftAxe() {
  auto* inventory = Thornvale::InventoryController::Instance(GetEngine());
  if (inventory && inventory->m_Database) {
    inventory->CraftItem.Try(
        Thornvale::CraftData{inventory->m_Database->FindItemByName("Stone Axe"), 1});
  }
}

}  // namespace scenes
