#pragma once
/// A slot-sized holder of at most one stack of one item kind; handles to it read null once it
/// is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "survival/events/Message.h"
#include "survival/events/Referable.h"
#include "survival/items/ItemData.h"
#include "survival/items/SavableItem.h"

namespace Thornvale {

class ItemHolder : public Referable {
 public:
  /// Sent with the holder whenever its content, count or a property of its item changes.
  Message<ItemHolder*> Updated;

  ItemHolder() = default;
  ItemHolder(const ItemHolder&) = delete;
  ItemHolder& operator=(const ItemHolder&) = delete;
  ~ItemHolder();

  bool HasItem() const { return CurrentItem() != nullptr; }
  const std::shared_ptr<SavableItem>& CurrentItem() const { return m_CurrentItem; }

  /// Adds up to `amount` of `itemData` (stack size permitting); `added` says how many. Refused
  /// when the holder keeps another kind or the amount is negative. An empty holder takes a new
  /// stack even for 0 items.
  bool TryAddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
                  std::int32_t& added,
                  const std::vector<ItemProperty::Value>* customPropertyValues = nullptr);
  /// Replaces the held stack (null empties the holder).
  void SetItem(std::shared_ptr<SavableItem> item);
  /// Takes up to `amount`; `removed` says how many. Taking all empties the holder; a negative
  /// amount takes nothing.
  void RemoveFromStack(std::int32_t amount, std::int32_t& removed);
  /// Lowers the count by `amount` (not below 0; a negative amount changes nothing); the stack
  /// stays, even at 0.
  void RemoveFromStack(std::int32_t amount);

 private:
  void Subscribe();
  void Unsubscribe();
  void On_ItemChanged() { Updated.Send(this); }
  void On_PropertyChanged(const ItemProperty::Value&) { Updated.Send(this); }

  std::shared_ptr<SavableItem> m_CurrentItem;
};

/// Walks over an ordered list of holders.
namespace CollectionUtils {

/// Adds `amount` first-fit in list order; `added` says how many found room (the first holder
/// is asked even for 0).
void AddItem(const std::shared_ptr<const ItemData>& itemData, std::int32_t amount,
             const std::vector<ItemHolder*>& holders, std::int32_t& added,
             const std::vector<ItemProperty::Value>* customPropertyValues = nullptr);
/// Takes up to `amount` of the item called `itemName` in list order; `removed` says how many.
void RemoveItems(const std::string& itemName, std::int32_t amount,
                 const std::vector<ItemHolder*>& holders, std::int32_t& removed);

}  // namespace CollectionUtils

}  // namespace Thornvale
