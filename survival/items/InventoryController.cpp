/*
 * Builds the three containers, forwards content changes of the equipment slots as
 * EquipmentChanged, and adds items by name. A request to add resolves the container name, then the
 * item name, and then leaves the slot filling to the container; a failure at any step returns
 * false.
 */
#include "survival/items/InventoryController.h"

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

InventoryController::InventoryController(std::int32_t inventorySlots, std::int32_t hotbarSlots,
                                         std::int32_t equipmentSlots) {
  AddContainer(kInventory, inventorySlots);
  AddContainer(kHotbar, hotbarSlots);
  AddContainer(kEquipment, equipmentSlots);
}

InventoryController::InventoryController(const InventoryController& other)
    : Behaviour(other), m_Database(other.m_Database) {
  // Only names and slot counts are taken over; going through AddContainer ties the new equipment
  // slots to this copy, not to the original.
  for (const auto& container : other.m_Containers) {
    AddContainer(container->Name().c_str(), static_cast<std::int32_t>(container->Holders().size()));
  }
}

void InventoryController::AddContainer(const char* name, std::int32_t slots) {
  m_Containers.push_back(std::make_unique<ItemContainer>(name, slots));
  // A container creates its slots in its constructor, so subscribing once here covers them all.
  if (m_Containers.back()->Name() == kEquipment) {
    for (ItemHolder* holder : m_Containers.back()->Holders()) {
      holder->Updated.AddListener(this, &InventoryController::On_EquipmentHolderUpdated);
    }
  }
}

void InventoryController::Awake() {
  if (!m_Database) {
    m_Database = ItemDatabase::Instance(GetEngine());
  }
}

ItemContainer* InventoryController::FindContainer(const std::string& name) const {
  for (const auto& container : m_Containers) {
    if (container->Name() == name) {
      return container.get();
    }
  }
  return nullptr;
}

bool InventoryController::AddItemToCollection(const std::string& itemName, std::int32_t amount,
                                              const std::string& collection, std::int32_t& added) {
  // Cleared first so that the caller reads 0 after each early return.
  added = 0;
  if (!Enabled()) {
    return false;
  }
  ItemContainer* container = FindContainer(collection);
  if (!container) {
    LogWarning(GetEngine().GetLog(), "InventoryController",
               "No collection with the name '" + collection + "' was found! No item added.");
    return false;
  }
  const auto item = m_Database ? m_Database->FindItemByName(itemName) : nullptr;
  if (!item) {
    return false;
  }
  // True also for a partial fit: if 6 of 10 find room, added is 6.
  return container->TryAddItem(item, amount, added);
}

}  // namespace Thornvale
