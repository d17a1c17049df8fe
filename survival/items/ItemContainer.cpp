/*
 * Creates a fixed row of holders and leaves adding and removing over them to CollectionUtils,
 * handing it the slots in order. The results of both come from the counts it reports.
 */
#include "survival/items/ItemContainer.h"

namespace Thornvale {

ItemContainer::ItemContainer(std::string name, std::int32_t slots) : m_Name(std::move(name)) {
  for (std::int32_t i = 0; i < slots; ++i) {
    // Each holder has its own allocation, so the pointer kept in m_Holders stays valid while
    // m_Slots grows.
    m_Slots.push_back(std::make_unique<ItemHolder>());
    m_Holders.push_back(m_Slots.back().get());
  }
}

bool ItemContainer::TryAddItem(const std::shared_ptr<const ItemData>& itemData,
                               std::int32_t amount) {
  std::int32_t added = 0;
  return TryAddItem(itemData, amount, added);
}

bool ItemContainer::TryAddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
                               std::int32_t& added) {
  CollectionUtils::AddItem(itemData, amount, m_Holders, added);
  return added > 0;
}

std::int32_t ItemContainer::RemoveItems(const std::string& itemName, std::int32_t amount) {
  std::int32_t removed = 0;
  CollectionUtils::RemoveItems(itemName, amount, m_Holders, removed);
  return removed;
}

std::int32_t ItemContainer::Count(const std::string& itemName) const {
  std::int32_t count = 0;
  for (const ItemHolder* holder : m_Holders) {
    if (holder->HasItem() && holder->CurrentItem()->Name() == itemName) {
      // Adds stack sizes, not slots: stacks of 5 and 3 give 8.
      count += holder->CurrentItem()->CurrentInStack();
    }
  }
  return count;
}

}  // namespace Thornvale
