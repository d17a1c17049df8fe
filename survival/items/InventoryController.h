#pragma once
/// The player's item containers ("Inventory", "Hotbar", "Equipment") and the item database:
/// adding items by name to a container, the equipment's change notice and crafting requests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "survival/events/Attempt.h"
#include "survival/events/Message.h"
#include "survival/events/MonoSingleton.h"
#include "survival/items/ItemContainer.h"
#include "survival/items/ItemDatabase.h"
#include "survival/items/Recipe.h"

namespace Thornvale {

class InventoryController
    : public engine::Behaviour<InventoryController, MonoSingleton<InventoryController>> {
 public:
  static constexpr const char* kInventory = "Inventory";
  static constexpr const char* kHotbar = "Hotbar";
  static constexpr const char* kEquipment = "Equipment";

  /// Sent with an equipment holder whose content changed.
  Message<ItemHolder*> EquipmentChanged;
  /// Crafting requests; the crafting queue decides them.
  Attempt<CraftData> CraftItem;

  /// The item database; when none is given, the packaged one is taken when the controller wakes.
  std::shared_ptr<const ItemDatabase> m_Database;

  /// The three containers with these numbers of slots.
  explicit InventoryController(std::int32_t inventorySlots = 24, std::int32_t hotbarSlots = 6,
                               std::int32_t equipmentSlots = 4);
  /// A copy gets containers of the same sizes, empty, and channels of its own.
  InventoryController(const InventoryController& other);

  static void Describe(engine::TypeBuilder<InventoryController>& type) {
    type.Name("InventoryController");
  }

  /// Takes the packaged item database when none was given.
  void Awake() override;

  /// The container called `name`, or null.
  ItemContainer* FindContainer(const std::string& name) const;
  /// Adds `amount` of the item called `itemName` to the container called `collection`; false
  /// (and a warning) for an unknown container, false silently for an unknown item or while the
  /// controller is disabled.
  bool AddItemToCollection(const std::string& itemName, std::int32_t amount,
                           const std::string& collection, std::int32_t& added);

 private:
  void On_EquipmentHolderUpdated(ItemHolder* holder) { EquipmentChanged.Send(holder); }
  void AddContainer(const char* name, std::int32_t slots);

  std::vector<std::unique_ptr<ItemContainer>> m_Containers;
};

}  // namespace Thornvale
