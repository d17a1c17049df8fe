/*
 * Hands the configured entries to the scene's InventoryController by name and count, and does
 * nothing when there is none.
 */
#include "survival/items/StartupItems.h"

#include "engine/core/Engine.h"
#include "survival/items/InventoryController.h"

namespace Thornvale::Debugging {

void StartupItems::Start() {
  auto* inventory = InventoryController::Instance(GetEngine());
  if (!inventory) {
    return;
  }
  // Required by the calls but not read, so a partly placed entry goes unnoticed here.
  std::int32_t added = 0;
  for (const ItemToAdd& entry : m_InventoryItems) {
    inventory->AddItemToCollection(entry.Name(), entry.Count(), InventoryController::kInventory,
                                   added);
  }
  for (const ItemToAdd& entry : m_HotbarItems) {
    inventory->AddItemToCollection(entry.Name(), entry.Count(), InventoryController::kHotbar,
                                   added);
  }
}

}  // namespace Thornvale::Debugging
