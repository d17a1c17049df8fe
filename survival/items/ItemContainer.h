#pragma once
/// A named, ordered list of item holders: the inventory, the hotbar, the equipment. Handles to
/// it read null once it is gone with its owner.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "survival/events/Referable.h"
#include "survival/items/ItemHolder.h"

namespace Thornvale {

class ItemContainer : public Referable {
 public:
  ItemContainer(std::string name, std::int32_t slots);

  const std::string& Name() const { return m_Name; }
  /// The slots in order.
  const std::vector<ItemHolder*>& Holders() const { return m_Holders; }

  /// Adds `amount` over the slots in order; true when anything found room.
  bool TryAddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount);
  /// As TryAddItem; `added` says how many.
  bool TryAddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
                  std::int32_t& added);
  /// Takes up to `amount` of the item called `itemName` over the slots; returns how many.
  std::int32_t RemoveItems(const std::string& itemName, std::int32_t amount);
  /// How many items called `itemName` the slots hold.
  std::int32_t Count(const std::string& itemName) const;

 private:
  std::string m_Name;
  std::vector<std::unique_ptr<ItemHolder>> m_Slots;
  std::vector<ItemHolder*> m_Holders;
};

}  // namespace Thornvale
