#include "survival/items/ItemHolder.h"

#include <algorithm>
#include <cstdint>

namespace Thornvale {

// The stack is shared and may outlive the holder, so the listeners that point here must go first.
ItemHolder::~ItemHolder() { Unsubscribe(); }

bool ItemHolder::TryAddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
                            std::int32_t& added,
                            const std::vector<ItemProperty::Value>* customPropertyValues) {
  added = 0;
  if (amount < 0 || (HasItem() && m_CurrentItem->Id() != itemData->m_Id)) {
    return false;
  }
  if (!HasItem()) {
    m_CurrentItem = std::make_shared<SavableItem>(itemData, 1, customPropertyValues);
    m_CurrentItem->SetCurrentInStack(0);
    Subscribe();
  }
  const std::int32_t old = m_CurrentItem->CurrentInStack();
  // Summed wide: a huge request fills the stack instead of wrapping round.
  const auto wanted = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{old} + amount, itemData->m_StackSize));
  m_CurrentItem->SetCurrentInStack(wanted);
  added = wanted - old;
  Updated.Send(this);
  return added > 0;
}

void ItemHolder::SetItem(std::shared_ptr<SavableItem> item) {
  // Must come before the assignment, while m_CurrentItem still points to the old stack.
  Unsubscribe();
  m_CurrentItem = std::move(item);
  Subscribe();
  Updated.Send(this);
}

void ItemHolder::RemoveFromStack(std::int32_t amount, std::int32_t& removed) {
  removed = 0;
  if (!HasItem() || amount < 0) {
    return;
  }
  const std::int32_t count = m_CurrentItem->CurrentInStack();
  if (amount < count) {
    const std::int32_t left = std::max(count - amount, 0);
    m_CurrentItem->SetCurrentInStack(left);
    removed = count - left;
    Updated.Send(this);
  } else {
    removed = count;
    SetItem(nullptr);
  }
}

void ItemHolder::RemoveFromStack(std::int32_t amount) {
  if (HasItem() && amount >= 0) {
    m_CurrentItem->SetCurrentInStack(std::max(m_CurrentItem->CurrentInStack() - amount, 0));
    Updated.Send(this);
  }
}

void ItemHolder::Subscribe() {
  if (m_CurrentItem) {
    m_CurrentItem->PropertyChanged.AddListener(this, &ItemHolder::On_PropertyChanged);
    m_CurrentItem->StackChanged.AddListener(this, &ItemHolder::On_ItemChanged);
  }
}

void ItemHolder::Unsubscribe() {
  if (m_CurrentItem) {
    m_CurrentItem->PropertyChanged.RemoveListener(this, &ItemHolder::On_PropertyChanged);
    m_CurrentItem->StackChanged.RemoveListener(this, &ItemHolder::On_ItemChanged);
  }
}

namespace CollectionUtils {

void AddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
             const std::vector<ItemHolder*>& holders, std::int32_t& added,
             const std::vector<ItemProperty::Value>* customPropertyValues) {
  added = 0;
  std::int32_t remaining = amount;
  for (ItemHolder* holder : holders) {
    std::int32_t placed = 0;
    // The result can be ignored: a refusing holder leaves placed at 0, and the walk goes on.
    holder->TryAddItem(itemData, remaining, placed, customPropertyValues);
    added += placed;
    remaining -= placed;
    if (remaining == 0) {
      return;
    }
  }
}

void RemoveItems(const std::string& itemName, std::int32_t amount,
                 const std::vector<ItemHolder*>& holders, std::int32_t& removed) {
  removed = 0;
  for (ItemHolder* holder : holders) {
    if (!holder->HasItem() || holder->CurrentItem()->Name() != itemName) {
      continue;
    }
    std::int32_t taken = 0;
    // Taking 7 from stacks of 5 and 4 empties the first and takes 2 from the second.
    holder->RemoveFromStack(amount - removed, taken);
    removed += taken;
    if (removed == amount) {
      return;
    }
  }
}

}  // namespace CollectionUtils

}  // namespace Thornvale
